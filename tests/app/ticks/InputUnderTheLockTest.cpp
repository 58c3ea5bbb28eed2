// Sentences fed to the started program while the window shows what they change: the
// dead-reckoning panel shown by a position time-out, the target dialog open and a route
// followed. The handlers run under ComOutStateLock and everything they ask of the window runs
// after the chunk; a handler that reached the window under the lock would stop a Debug build
// with "ComOutStateLock: taken again" (and hang the program in a build without the check).

#include "StartedProgram.h"

#include "app/window/TForm1.h"
#include "app/window/TickClock.h"
#include "app/wiring/SensorWiring.h"
#include "frame/PortSettings.h"
#include "frame/SetupParameters.h"
#include "platform/geodesy/NormalisedCoordinates.h"
#include "platform/system/MessageBox.h"
#include "platform/system/SystemClock.h"
#include "sensors/AisTestSupport.h"
#include "sensors/OwnShipState.h"
#include "sensors/SeabedRecorder.h"
#include "sensors/SensorHooks.h"
#include "sensors/SensorInput.h"
#include "sensors/SensorSettings.h"
#include "sensors/TArpaDlg.h"
#include "sensors/TargetTable.h"
#include "userdata/RouteFollowing.h"
#include "userdata/RouteLegs.h"
#include "userdata/RouteTable.h"
#include "userdata/RouteTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QMessageBox>
#include <QSpinBox>
#include <QTimer>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr uint32_t OwnMmsi = 244999999;
// In 1/10000 minute, as AIS gives positions: off the harbour's cell.
constexpr int64_t AisLatitude = -19491000;
constexpr int64_t AisLongitude = 36549000;

std::string Fix(const char* time)
{
    return Nmea(std::string("$GPRMC,") + time + ",A,3229.100,S,06054.900,E,5.0,90.0,,,");
}

std::string Ais(const AisBitWriter& message, std::string_view talker = "!AIVDM")
{
    std::string text;
    for (const std::string& sentence : AisSentences(message, 'A', talker))
        text += sentence;
    return text;
}

PositionReport Report(int type, uint32_t mmsi)
{
    PositionReport r;
    r.type = type;
    r.mmsi = mmsi;
    r.latitude = AisLatitude;
    r.longitude = AisLongitude;
    return r;
}

class InputUnderTheLockTest : public GpsTimeProgramTest {
protected:
    void SetUp() override
    {
        GpsTimeProgramTest::SetUp();
        // The target dialog, made before the start-up as the program's entry makes it.
        dialog = std::make_unique<TArpaDlg>();
        ArpaDlg = dialog.get();
        startWithCom2("[PortActive]\n2=1\n[PortXmit]\nXmit=3\n");
        SetTickClock([this] { return now; });
    }

    void TearDown() override
    {
        GpsTimeProgramTest::TearDown();
        ArpaDlg = nullptr;
        dialog.reset();
        ResetRouteState();
    }

    // `text` on COM2, then 100 ms ticks until the port is read empty.
    void receive(const std::string& text)
    {
        gps.send(text);
        ASSERT_TRUE(PseudoTerminal::waitFor(ComPorts[1], int(text.size())));
        do {
            now += 100ms;
            form->Timer1Timer();
        } while (ComPorts[1].clearErrors().waiting > 0);
    }

    // A ship under way at 5 kn whose GPS then falls silent: the one-second tick times the
    // position out and shows the dead-reckoning panel.
    void loseTheGps()
    {
        receive(Fix("120000") + Fix("120001"));
        ASSERT_EQ(OwnShip.speedOverGround, 5.0f);
        for (int second = 0; second < 8 && form->pnDR->isHidden(); ++second) {
            now += 1s;
            form->Timer2Timer();
        }
        ASSERT_FALSE(form->pnDR->isHidden());
    }

    platform::ClockTime now = platform::ClockTime(std::chrono::seconds(1796860800 + 12 * 3600 + 30 * 60));
    std::unique_ptr<TArpaDlg> dialog;
};

// The officer steers by dead reckoning: the heading and the water speed reach the panel, and
// the panel's handlers make them the dead-reckoned course and speed.
TEST_F(InputUnderTheLockTest, HeadingAndWaterSpeedReachTheDeadReckoningPanelShownByATimeOut)
{
    loseTheGps();
    receive(Nmea("$HEHDT,123.4,T") + Nmea("$VWVHW,,T,,M,7.4,N,13.7,K"));
    EXPECT_EQ(form->csDRcrs->value(), 123);
    EXPECT_EQ(form->csDRspd->value(), 7);
    EXPECT_FLOAT_EQ(OwnShip.courseOverGround, 123.0f);
    EXPECT_FLOAT_EQ(OwnShip.speedOverGround, 7.0f);
    EXPECT_FALSE(ComOutStateLock.heldByThisThread());
}

// Every sentence the parser dispatches, in one feed, with all the window's users of them shown:
// depth recording on (a seabed tile is entered), AIS and route acceptance on, the target dialog
// open and a route followed. The position sentences come last, since a fix hides the panel.
TEST_F(InputUnderTheLockTest, EverySentenceRunsWithThePanelShownTheTargetDialogOpenAndARouteFollowed)
{
    SetupParameters.Mmsi = OwnMmsi;
    SetupParameters.AisWarnings = 1;
    SetupParameters.AisMessages = 1;
    SetupParameters.AutomaticRte = 1;
    SetupParameters.AisRange = 9999;
    RefreshSensorSettings();  // as the settings dialogs do when they close
    form->cmbDepthSave->setCurrentIndex(3);  // "max"
    form->cmbDepthSaveChange();
    ASSERT_EQ(SensorSetup.depthRecordingMode, 3);

    const cmgbase::GeoPoint start = OwnShip.referencePosition;
    LayRouteToFollow(
        std::vector{Waypoint(start), Waypoint(Ahead(start, 90.0, 1.0)), Waypoint(Ahead(start, 90.0, 2.0))});
    loseTheGps();
    ShownTarget = OwnAisRecord;
    ArpaDlg->UpdateTargetPanel();
    ArpaDlg->show();
    ASSERT_EQ(RouteStartRequest, 0) << "the tick started following the route";

    VoyageData voyage;
    voyage.mmsi = 244000005;
    StaticPart partA, partB;
    partB.part = 1;
    const std::string sentences =
        Nmea("$HEHDT,200.0,T") + Nmea("$RAOSD,202.0,A,90.0,W,6.0,W,,,N") +
        Nmea("$VWVBW,6.1,0.1,A,6.2,0.0,A") + Nmea("$VWVHW,,T,,M,6.3,N,11.7,K") +
        Nmea("$SDDPT,12.0,0.5") + Nmea("$SDDBT,42.0,f,12.8,M,7.0,F") + Nmea("$YXMTW,14.5,C") +
        Nmea("$WIMWV,45.0,R,10.0,N,A") + Nmea("$WIVWR,30.0,L,12.0,N,6.2,M,22.2,K") +
        Nmea("$RARSD,0.0,0.0,0.0,0.0,1.5,45.0,0.0,0.0,0.0,0.0,3.0,N,H") +
        Nmea("$RATTM,01,2.5,45.0,T,10.0,90.0,T,1.0,5.0,N,TGT01,T,,120000.00,A") +
        Nmea("$RATGT,02,1.5,135.0,T,8.0,270.0,T,0.5,2.0,N,TGT02,T,,120000.00,A") +
        Nmea("$IIBRG,1,1,1,45.0,T") + Nmea("$IIDTM,W84,,,,,,,W84") +
        Ais(Encode(Report(1, 244000001))) + Ais(Encode(Report(2, 244000002))) +
        Ais(Encode(Report(3, 244000003))) + Ais(Encode(Report(18, 244000004))) +
        Ais(Encode(voyage)) + Ais(Encode(partA)) + Ais(Encode(partB)) +
        Ais(SafetyText(244000001, OwnMmsi, "KEEP CLEAR")) + Ais(SafetyText(244000002, "SECURITE")) +
        Nmea("$AIALR,120000.00,7,A,V,AIS: antenna VSWR exceeds limit") +
        Nmea("$GPWPL,3229.000,S,06055.000,E,1") + Nmea("$GPWPL,3228.000,S,06056.000,E,2") +
        Nmea("$GPRTE,1,1,c,R1,1,2") + Nmea("$GPZDA,120010.00,11,12,2026,00,00") +
        Ais(Encode(Report(1, OwnMmsi)), "!AIVDO") + Fix("120010") + Nmea("$GPVTG,90.0,T,,M,5.0,N,9.3,K") +
        Nmea("$GPGGA,120011,3229.100,S,06054.900,E,1,08,1.0,5.0,M,,M,,") +
        Nmea("$GPGLL,3229.100,S,06054.900,E,120012,A");
    receive(sentences);

    EXPECT_FALSE(ComOutStateLock.heldByThisThread());
    EXPECT_EQ(form->csDRcrs->value(), 200) << "the HDT's; the OSD's heading counts only without an HDT";
    EXPECT_EQ(form->csDRspd->value(), 6);
    EXPECT_EQ(ArpaDlg->memoTxt->toPlainText(), "AIS: antenna VSWR exceeds limit")
        << "the alarm came after the text messages: the dialog shows it last";
    EXPECT_EQ(WaypointCount, 2) << "the received route replaced the three waypoints followed";
    EXPECT_TRUE(CurrentSeabedTile.valid) << "the tile entered was read after the chunk";
    EXPECT_FALSE(DepthRecorder.tileLoadPending);
    int targets = 0;
    for (int i = 0; i < TargetCount; ++i)
        targets += TargetTable[size_t(i)].id != -1;
    EXPECT_GE(targets, 6);
}

// An addressed AIS message that went unanswered is told by a box that stays up until OK, while
// the ticks read on: the fix after it is read, the output thread is woken and no time-out comes.
TEST_F(InputUnderTheLockTest, AnUnsuccessfulAisMessageIsToldWhileTheTicksReadOn)
{
    SetupParameters.AisWarnings = 1;
    RefreshSensorSettings();
    receive(Fix("120000") + Fix("120001"));
    // The notices and boxes as the program shows them: the start-up leaves the notice hook empty.
    SensorHook.showNotice = nullptr;
    platform::InstallMessageBoxService(nullptr);

    // Runs only when an event loop turns inside the tick; it closes the box to let the tick end.
    bool loopInsideTheTick = false;
    QTimer watch;
    watch.setSingleShot(true);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        loopInsideTheTick = true;
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    watch.start(0);
    receive(Nmea("$AIABK,244123456,A,12,1,1") + Fix("120002"));
    watch.stop();
    platform::InstallMessageBoxService(&boxes);

    EXPECT_FALSE(loopInsideTheTick);
    QMessageBox* shown = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            shown = box;
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(), "to MMSI 244123456 unsuccessful");
    EXPECT_EQ(shown->windowTitle(), "Send AIS message");
    EXPECT_EQ(shown->icon(), QMessageBox::Warning);
    EXPECT_TRUE(shown->isModal()) << "the rest of the program takes no input until OK";
    EXPECT_TRUE(shown->windowFlags() & Qt::WindowStaysOnTopHint);

    // The watch goes on with the box open.
    for (const char* time : {"120003", "120004", "120005", "120006", "120007", "120008", "120009"}) {
        now += 1s;
        form->Timer2Timer();
        receive(Fix(time));
    }
    EXPECT_TRUE(OwnShip.fixAlive);
    EXPECT_EQ(OwnShip.alarmKind, AlarmNone);
    EXPECT_TRUE(shown->isVisible());
    shown->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(EventsUntil([] { return !QApplication::activeModalWidget(); }));
}

}  // namespace
