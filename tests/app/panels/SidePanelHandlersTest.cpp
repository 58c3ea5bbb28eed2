// The side panel's and the floating panels' handlers on the started main window over the bay:
// the look-ahead on the mini chart, the alarm notice with the relay on a pseudo-terminal's break
// line, the ETA panel, the route panel's pictures, the position and range-unit buttons and the
// dead-reckoning course and speed.

#include "BayWindowTest.h"

#include "chart/OverlayColours.h"
#include "chart/TPositionDlg.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "userdata/RouteFollowing.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <initializer_list>

namespace {

// Connects the alarm relay and places the ship in the bay at course 30 and speed 8. The
// dead-reckoning test relies on these values staying unchanged while its panel is hidden.
class SidePanelHandlersTest : public BayWindowTest {
protected:
    void SetUp() override
    {
        BayWindowTest::SetUp();
        ConnectAlarmRelay();
        PlaceShip(InTheBay, 30.0f, 8.0f);
    }

    // A sounding antigrounding alarm with its area warning, the relay closed.
    static void SoundDepthAlarm()
    {
        Alarm.depthAlarmRaised = true;
        Alarm.areaWarning = true;
        OwnShip.alarmActive = true;
        SetAlarmRelay(true);
    }

    // Every piece SoundDepthAlarm set must be cleared, the relay included.
    static void ExpectDepthAlarmStopped()
    {
        EXPECT_FALSE(Alarm.depthAlarmRaised);
        EXPECT_FALSE(Alarm.areaWarning);
        EXPECT_FALSE(OwnShip.alarmActive);
        EXPECT_FALSE(AlarmRelayClosed());
    }
};

// Each pair is the main chart's level and the mini chart's expected level. Levels 5 and 6 both
// give 5, and levels 10 and 17 both give 8.
TEST_F(SidePanelHandlersTest, TheLookAheadShowsTheWaterAheadOneLevelFinerAtMostAt1To50000)
{
    const std::pair<int32_t, int32_t> levels[] = {{5, 5}, {6, 5}, {10, 8}, {17, 8}};
    // The tool dialog closed, so that the mini chart has the side panel's free height.
    form->ToolBtn->click();
    ASSERT_TRUE(form->ToolDlg->isHidden());
    // The button is enabled so its clicks reach the handler.
    form->btnMiniAuto->setEnabled(true);
    for (const auto& [mainLevel, miniLevel] : levels) {
        SCOPED_TRACE(mainLevel);
        ShowChart(mainLevel, InTheBay);
        // The mini chart is first moved away, so the look-ahead's re-centring on the ship's
        // position can be seen.
        MiniMapView->SetCentre(AtSea);
        // Unchecked before each click, so the click turns the look-ahead on.
        form->btnMiniAuto->setChecked(false);

        form->btnMiniAuto->click();

        EXPECT_EQ(form->miniChartLevel, miniLevel);
        EXPECT_EQ(MiniMapView->scale, int32_t(ChartLevelTable[size_t(miniLevel)]));
        EXPECT_EQ(MiniMapView->centre, InTheBay);
        EXPECT_EQ(MiniMapView->displayCategory, 0);
        EXPECT_FALSE(form->edMiniSpeed->isHidden());
        EXPECT_FALSE(form->udMiniSpeed->isHidden());
    }

    // Now the click turns the look-ahead off. It ends the depth alarm, restores category 3 and
    // hides the speed controls.
    SoundDepthAlarm();
    form->btnMiniAuto->click();
    ExpectDepthAlarmStopped();
    EXPECT_EQ(MiniMapView->displayCategory, 3);
    EXPECT_TRUE(form->edMiniSpeed->isHidden());
    EXPECT_TRUE(form->udMiniSpeed->isHidden());
}

// A program-set value is enough here: the minimum speed is stored and shown, and the look-ahead's
// alarm ends.
TEST_F(SidePanelHandlersTest, ANewMinimumSpeedIsStoredAndEndsTheLookAheadsAlarm)
{
    SoundDepthAlarm();
    form->udMiniSpeed->setValue(4);
    EXPECT_EQ(SetupParameters.AntigroundingMinSpeed, 4);
    EXPECT_EQ(form->edMiniSpeed->text(), "4");
    ExpectDepthAlarmStopped();
}

// Another alarm than the look-ahead's keeps sounding when the look-ahead is switched off.
TEST_F(SidePanelHandlersTest, SwitchingTheLookAheadOffLeavesOtherAlarmsSounding)
{
    // The look-ahead ends only its own alarm. A no-GPS alarm and its relay stay on after the
    // look-ahead is switched off.
    OwnShip.alarmKind = AlarmNoGps;
    OwnShip.alarmActive = true;
    SetAlarmRelay(true);
    form->btnMiniAuto->setEnabled(true);
    form->btnMiniAuto->setChecked(true);
    form->btnMiniAuto->click();
    EXPECT_TRUE(OwnShip.alarmActive);
    EXPECT_TRUE(AlarmRelayClosed());
}

// Deviation and the anchor alarm are only acknowledged and keep sounding, and so is antigrounding,
// which also keeps its area warning. A new waypoint, no GPS and datum end the alarm and open the
// relay, and no GPS keeps its warning. An area warning alone is cleared. In all cases the
// new-waypoint flag is cleared and the alarm kind stays.
TEST_F(SidePanelHandlersTest, AClickOnTheNoticeAcknowledgesOrEndsTheAlarmByItsCause)
{
    const struct {
        const char* what;
        int32_t kind;
        bool depth;
        bool deviation;
        bool newWaypoint;
        bool active;
        bool warning;
        // Expected:
        bool stillActive;
        bool acknowledged;
        bool relayClosed;
        bool warningKept;
    } cases[] = {
        {"route deviation", AlarmNone, false, true, false, true, false, true, true, true, false},
        {"antigrounding", AlarmNone, true, false, false, true, true, true, true, true, true},
        {"anchor", AlarmNotClearable, false, false, false, true, false, true, true, true, false},
        {"new waypoint", AlarmNone, false, false, true, true, false, false, false, false, false},
        {"no GPS", AlarmNoGps, false, false, false, true, true, false, false, false, true},
        {"datum", AlarmDatum, false, false, false, true, false, false, false, false, false},
        {"an area warning alone", AlarmNone, false, false, false, false, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OwnShip.alarmKind = c.kind;
        OwnShip.alarmActive = c.active;
        // Resetting all flags keeps the previous case's acknowledgement or warning from leaking
        // into this one.
        Alarm = AlarmFlags{};
        Alarm.depthAlarmRaised = c.depth;
        Alarm.routeDeviation = c.deviation;
        Alarm.newWaypoint = c.newWaypoint;
        Alarm.areaWarning = c.warning;
        // The relay starts closed exactly when the alarm is sounding.
        SetAlarmRelay(c.active);

        QTest::mouseClick(form->Notice, Qt::LeftButton);

        EXPECT_EQ(OwnShip.alarmActive, c.stillActive);
        EXPECT_EQ(Alarm.acknowledged, c.acknowledged);
        EXPECT_EQ(AlarmRelayClosed(), c.relayClosed);
        EXPECT_EQ(Alarm.areaWarning, c.warningKept);
        EXPECT_FALSE(Alarm.newWaypoint);
        EXPECT_EQ(OwnShip.alarmKind, c.kind);
    }
}

// A route of four waypoints followed from leg 1; stops where given.
void FollowRoute(std::initializer_list<int> stops)
{
    // Four waypoints 0.01 degrees of longitude apart. Each stop waits 15 minutes, and following
    // starts at waypoint 1, so waypoint 0 is behind the ship.
    ClearRouteTable();
    WaypointCount = 4;
    for (int i = 0; i < 4; ++i)
        RouteTable[size_t(i)].position = Degrees(-76.45 + 0.01 * i, 38.97);
    for (const int stop : stops)
        RouteTable[size_t(stop)].stopMinutes = 15;
    RouteId = 5;
    RouteEditMode = RouteShown;
    CurrentWaypoint = 1;
}

// A click moves the ETA target between the next stop ahead and the last waypoint, index 3. A stop
// at 2 turns -1 into 2, 2 into 3 and 3 back into 2. When the target cannot change, because it is
// already 3 with no stop ahead, the click toggles the panel's speeds instead.
TEST_F(SidePanelHandlersTest, TheEtaBoxTurnsBetweenTheNextStopAndTheRouteEnd)
{
    const struct {
        const char* what;
        std::initializer_list<int> stops;
        int32_t nextStop;
        int32_t newNextStop;
        bool modeToggled;
    } cases[] = {
        {"to the next stop", {2}, -1, 2, false},
        {"from the next stop to the end", {2}, 2, 3, false},
        {"from the end back to the next stop", {2}, 3, 2, false},
        {"no stop ahead: to the end", {}, -1, 3, false},
        {"the end is the next stop: the other speeds", {}, 3, 3, true},
        {"a stop behind the ship counts not", {0}, 3, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FollowRoute(c.stops);
        NextStopWaypoint = c.nextStop;
        // Mode starts at 1, so a toggle shows as 0.
        SetupParameters.EtaPanelMode = 1;

        QTest::mouseClick(form->boxETA, Qt::LeftButton);

        EXPECT_EQ(NextStopWaypoint, c.newNextStop);
        EXPECT_EQ(SetupParameters.EtaPanelMode, c.modeToggled ? 0 : 1);
    }
}

// The started window's route panel paints itself: the steering arrow on the button face, and the
// cross-track bar on the side the ship is off the track.
TEST_F(SidePanelHandlersTest, TheRoutePanelPaintsTheSteeringArrowAndTheCrossTrackBar)
{
    FollowRoute({});
    CrossTrackError = 1.0;  // to port, beyond the lane
    // The button colour of the palette is what unpainted parts of both widgets show.
    const QColor button = QApplication::palette().color(QPalette::Button);

    const QImage arrow = form->PaintCrs->grab().toImage();
    const QImage bar = form->paintXTE->grab().toImage();

    EXPECT_NE(arrow.pixelColor(22, 22), button) << "the arrow's middle";
    EXPECT_EQ(arrow.pixelColor(1, 1), button) << "the face around the arrow";
    EXPECT_EQ(bar.pixelColor(1, 5), UserColour(1)) << "the left half";
    EXPECT_EQ(bar.pixelColor(bar.width() - 2, 5), button) << "the right half";
    // Set back so the shared value does not carry into later tests.
    CrossTrackError = 0.0;
}

// The ETA panel itself, and its readouts, only turn the speeds; the box around it is not clicked.
TEST_F(SidePanelHandlersTest, TheEtaPanelTurnsBetweenTheCurrentAndThePlannedSpeeds)
{
    // Clicks on the panel and on its readout each toggle the speeds, 0 to 1 and back, and leave
    // the next stop at 2.
    FollowRoute({2});
    NextStopWaypoint = 2;
    SetupParameters.EtaPanelMode = 0;
    QTest::mouseClick(form->pnETA, Qt::LeftButton);
    EXPECT_EQ(SetupParameters.EtaPanelMode, 1);
    QTest::mouseClick(form->txETA, Qt::LeftButton);
    EXPECT_EQ(SetupParameters.EtaPanelMode, 0);
    EXPECT_EQ(NextStopWaypoint, 2);
}

TEST_F(SidePanelHandlersTest, EitherPositionButtonOpensOrClosesThePositionDialogBothShowIt)
{
    form->btnPosition->click();
    EXPECT_FALSE(form->btnPosition->isChecked()) << "no dialog to open";
    EXPECT_FALSE(form->btnPosition2->isChecked());

    // The buttons work on whatever dialog PositionDlg points at. Opening with one button and
    // closing with the other shows both buttons following the dialog's visibility.
    TPositionDlg dialog;
    PositionDlg = &dialog;
    for (QPushButton* button : {form->btnPosition, form->btnPosition2, form->btnPosition2, form->btnPosition}) {
        const bool opens = !dialog.isVisible();
        button->click();
        EXPECT_EQ(dialog.isVisible(), opens);
        EXPECT_EQ(form->btnPosition->isChecked(), opens);
        EXPECT_EQ(form->btnPosition2->isChecked(), opens);
    }
    // Closed some other way while the buttons are down: the next click opens it again.
    form->btnPosition->click();
    // Hidden behind the buttons' back: the next click goes by the dialog's visibility, not by the
    // buttons' state, and opens it.
    dialog.hide();
    form->btnPosition2->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(form->btnPosition->isChecked());
    EXPECT_TRUE(form->btnPosition2->isChecked());
    // The dialog is a local that ends with the test, so the pointer to it is cleared.
    PositionDlg = nullptr;
}

TEST_F(SidePanelHandlersTest, EitherRangeButtonTurnsTheUnitOfBothReadouts)
{
    // Entries 20 and 21 supply the hints for the two units. They are cleared at the end so later
    // tests start without them.
    MessageTexts[20] = "Range in metres";
    MessageTexts[21] = "Range in nautical miles";
    // Each click toggles one shared unit, whichever button is used. Both captions and hints
    // follow, and both readouts fall back to "---" until the next range is worked out.
    const struct {
        QPushButton* button;
        bool metres;
        const char* caption;
        const char* hint;
    } cases[] = {
        {form->btnBearNm, true, "m.", "Range in metres"},
        {form->btnBearNm2, false, "Nm", "Range in nautical miles"},
        {form->btnBearNm2, true, "m.", "Range in metres"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        form->txCursVRM->setText("1.25");
        form->txCursVRM2->setText("1.25");

        c.button->click();

        EXPECT_EQ(form->RangeInMetres, c.metres);
        for (const QPushButton* button : {form->btnBearNm, form->btnBearNm2}) {
            EXPECT_EQ(button->text(), c.caption);
            EXPECT_EQ(button->toolTip(), c.hint);
        }
        EXPECT_EQ(form->txCursVRM->text(), "---");
        EXPECT_EQ(form->txCursVRM2->text(), "---");
    }
    MessageTexts = {};
}

TEST_F(SidePanelHandlersTest, TheDeadReckoningCourseAndSpeedDriveTheShipOnlyWhileTheirPanelShows)
{
    // With the panel hidden the values are taken but the ship keeps the fixture's course 30 and
    // speed 8.
    form->csDRcrs->setValue(45);
    form->csDRspd->setValue(12);
    EXPECT_EQ(OwnShip.courseOverGround, 30.0f) << "panel hidden";
    EXPECT_EQ(OwnShip.speedOverGround, 8.0f);

    form->pnDR->show();
    const struct {
        int step;
        float course;
    } steps[] = {{+1, 46.0f}, {359 - 46, 359.0f}, {+1, 0.0f}, {-1, 359.0f}};
    for (const auto& s : steps) {
        form->csDRcrs->stepBy(s.step);
        EXPECT_EQ(OwnShip.courseOverGround, s.course);
        EXPECT_EQ(OwnShip.displayCourse, s.course);
    }
    form->csDRspd->setValue(5);
    EXPECT_EQ(OwnShip.speedOverGround, 5.0f);
}

}  // namespace
