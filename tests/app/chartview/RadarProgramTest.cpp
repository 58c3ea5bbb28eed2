// The radar in the started program over the bay (US4MD81M): a radar service that does not start
// is reported at the start-up and takes the radar off, and the radar picture, drawn through the
// main view, turns with the chart when the chart follows the own ship's heading.

#include "StartedProgram.h"

#include "CheckoutPaths.h"
#include "radarweather/RadarTestSupport.h"

#include "app/window/TForm1.h"
#include "chart/ChartRedraw.h"
#include "chart/MapView.h"
#include "chart/TCm93Database.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "platform/chartengine/ChartRadar.h"
#include "platform/geodesy/NormalisedCoordinates.h"
#include "platform/system/IniFile.h"
#include "radarweather/ChartRadarService.h"
#include "radarweather/RadarManager.h"
#include "radarweather/TRadar.h"
#include "radarweather/TRadarCtrl.h"
#include "sensors/OwnShipState.h"
#include "sensors/TSetupSensor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>
#include <QListWidget>

#include <algorithm>
#include <QToolButton>

namespace {

using testing::_;
using testing::Return;

// Open water east of Annapolis; the Annapolis Harbor buoy 2 lies about 1.7 km south-west.
constexpr double kAntennaLatitude = 38.95;
constexpr double kAntennaLongitude = -76.41;
const cmgbase::GeoPoint kBuoy{cmgbase::deg2nrm(-76.4261103), cmgbase::deg2nrm(38.9418108)};
const cmgbase::GeoPoint kAntenna{cmgbase::deg2nrm(kAntennaLongitude), cmgbase::deg2nrm(kAntennaLatitude)};
constexpr int kCourseUp = 2;

class RadarProgramTest : public BayChartTest {
protected:
    void SetUp() override
    {
        BayChartTest::SetUp();
        LayOutProgramFolder(folder, engine(), "");
        Radar = new TRadar;
        RadarCtrl = new TRadarCtrl;
    }

    void TearDown() override
    {
        // The overlay lies in the chart paint box: it goes before the window.
        delete Radar;
        delete RadarCtrl;
        Radar = nullptr;
        RadarCtrl = nullptr;
        delete SetupSensor;
        SetupSensor = nullptr;
        if (form)
            StopProgram(form);
        ProgramRadarServiceMaker = MakeChartRadar;
        OwnShip.displayCourse = 0.0f;
        BayChartTest::TearDown();
    }

    // Starts the program with the chart radar, its range file the shipped Rp.ini, over the bay at
    // 1:50000 around the antenna.
    void startOverTheAntenna()
    {
        std::filesystem::create_directories(folder / "RPFiles");
        std::filesystem::copy_file(checkout::SourceDir() / "data/RPFiles/Rp.ini", folder / "RPFiles/Rp.ini");
        ProgramRadarServiceMaker = [this](MapView& view) {
            auto made = MakeChartRadar(view);
            radar = dynamic_cast<chartengine::ChartRadar*>(made.get());
            radarsMade += radar != nullptr;
            return made;
        };
        form = StartProgram(QSize(800, 600));
        ASSERT_TRUE(StartupDone);
        ASSERT_NE(RadarService, nullptr);
        ASSERT_NE(radar, nullptr);
        ASSERT_EQ(MainMapView->SetCentre(kAntenna), 1);
        ASSERT_EQ(MainMapView->SetScale(50000), 1);
    }

    // The radar's next frame at the antenna with the heading, on the chart drawn anew.
    void showAtHeading(float heading)
    {
        OwnShip.displayCourse = heading;
        RadarService->SetPos(kAntennaLatitude, kAntennaLongitude, heading);
        radar->StepFrame();
        RedrawChart(*form, true);
    }

    // Echo pixels of the radar bitmap within 3 pixels of centre.
    int echoesAround(QPoint centre) const
    {
        int echoes = 0;
        for (int y = centre.y() - 3; y <= centre.y() + 3; ++y)
            for (int x = centre.x() - 3; x <= centre.x() + 3; ++x)
                echoes += form->RadarBitmap.valid(x, y) && form->RadarBitmap.pixel(x, y) != qRgb(255, 255, 255);
        return echoes;
    }

    // The buoy's pixel on the chart.
    QPoint buoyPixel() const
    {
        ScreenPoint buoy{};
        EXPECT_EQ(MainMapView->GeoToScreen(form->chartRect, kBuoy, buoy), 1);
        return {buoy.x, buoy.y};
    }

    // OK in the chart database window: the chart engine and the radar are built anew.
    void restartChart()
    {
        form->cmbSetup->setCurrentIndex(3);  // "Chart database"
        emit form->cmbSetup->activated(3);
        ASSERT_NE(Cm93Database, nullptr);
        Cm93Database->btnOK->click();
    }

    // A property of the newest chart radar, as a number.
    double radarProperty(int32_t code) const
    {
        chartengine::RadarValue value;
        double result = -1.0;
        EXPECT_EQ(radar->GetProperty(code, &value), chartengine::kOk);
        EXPECT_TRUE(chartengine::RadarValueToReal(value, &result));
        return result;
    }

    // The sensor set-up dialog opened from the tool dialog, its radar panel shown.
    TSetupSensor& openRadarAdjustments()
    {
        if (!SetupSensor)
            SetupSensor = new TSetupSensor;
        form->cmbSetup->setCurrentIndex(2);  // "Own ship and sensors"
        emit form->cmbSetup->activated(2);
        EXPECT_TRUE(SetupSensor->isVisible());
        EXPECT_TRUE(SetupSensor->ckOverlay->isEnabled());
        SetupSensor->ckOverlay->click();
        EXPECT_TRUE(SetupSensor->pnRadar->isVisible());
        return *SetupSensor;
    }

    // Chooses the panel's range item of the table range.
    void chooseRange(size_t range)
    {
        RadarCtrl->lbRange->setCurrentRow(int(2 + range));
        RadarCtrl->lbRangeClick();
    }

    int captioned(const std::string& caption) const
    {
        return int(std::count_if(boxes.shown.begin(), boxes.shown.end(),
                                 [&](const platform::MessageBoxRequest& box) { return box.caption == caption; }));
    }

    std::unique_ptr<TForm1> form;
    // The newest chart radar made, and how many were made (an address may be handed out again).
    chartengine::ChartRadar* radar = nullptr;
    int radarsMade = 0;
};

// A service whose range table cannot be read fails Init critically with its sink connected: the
// start-up shows the error text in a "Radar Error" box, takes the radar off for the run, and the
// manager it deletes disconnects and releases the service.
TEST_F(RadarProgramTest, AServiceThatDoesNotStartIsReportedAndTheRadarButtonDisabled)
{
    auto service = AnsweringService({1000.0}, {"1 km"});
    EXPECT_CALL(*service, GetProperty(chartengine::RP_RANGETABLE, _)).WillRepeatedly(Return(chartengine::kFail));
    EXPECT_CALL(*service, Unadvise(_)).WillOnce(Return(chartengine::kOk));
    EXPECT_CALL(*service, Destroyed());
    ProgramRadarServiceMaker = Handing(std::move(service));

    form = StartProgram(QSize(400, 300));
    ASSERT_TRUE(StartupDone);

    ASSERT_EQ(captioned("Radar Error"), 1);
    const platform::MessageBoxRequest& box =
        *std::find_if(boxes.shown.begin(), boxes.shown.end(), [](const auto& b) { return b.caption == "Radar Error"; });
    EXPECT_EQ(box.text, "<RadarManager::Init()> failed to retrieve radar ranges.");
    EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(box.taskModal);
    EXPECT_TRUE(box.topMost);
    EXPECT_EQ(RadarService, nullptr);
    EXPECT_FALSE(RadarAvailable);
    EXPECT_FALSE(form->RadarBtn->isEnabled());
    EXPECT_EQ(captioned("Weather Error"), 0);

    // Pressed from the program all the same, the radar does nothing.
    form->RadarBtn->setChecked(true);
    form->RadarExecute();
    EXPECT_TRUE(Radar->isHidden());
    EXPECT_FALSE(RadarCtrl->isVisible());
}

// A radar whose service refuses to start: the button goes up again, the panel and the picture
// stay away, and a "Radar Error" box says why; the radar stays available for another try.
TEST_F(RadarProgramTest, ARadarThatDoesNotStartPutsItsButtonUpAndSaysWhy)
{
    auto service = AnsweringService({1000.0}, {"1 km"});
    EXPECT_CALL(*service, Start(_)).WillOnce(Return(chartengine::kFail));
    ProgramRadarServiceMaker = Handing(std::move(service));
    form = StartProgram(QSize(400, 300));
    ASSERT_TRUE(StartupDone);
    ASSERT_NE(RadarService, nullptr);
    ASSERT_EQ(captioned("Radar Error"), 0);

    form->RadarBtn->click();
    EXPECT_FALSE(form->RadarBtn->isChecked());
    EXPECT_TRUE(Radar->isHidden());
    EXPECT_FALSE(RadarCtrl->isVisible());
    ASSERT_EQ(captioned("Radar Error"), 1);
    EXPECT_EQ(boxes.shown.back().text.rfind("<RadarManager::Start()> ICMRadar->Start failed.", 0), 0u)
        << boxes.shown.back().text;
    EXPECT_TRUE(form->RadarBtn->isEnabled());
}

// Course up with Auto turns the chart to the heading at each redraw; the echo of the buoy, drawn
// through the main view, lies on the buoy before the turn and on the turned pixel after it.
TEST_F(RadarProgramTest, ThePictureTurnsWithTheHeading)
{
    startOverTheAntenna();
    OwnShip.displayCourse = 0.0f;
    form->AutoBtn->setChecked(true);
    form->DispMode->setCurrentIndex(kCourseUp);
    emit form->DispMode->activated(kCourseUp);
    form->RadarBtn->click();
    ASSERT_EQ(RadarService->running, 1) << RadarService->ErrorText();
    // The panel's "6 NM".
    ASSERT_EQ(RadarCtrl->lbRange->item(2 + 6)->text(), "6 NM");
    chooseRange(6);
    ASSERT_DOUBLE_EQ(RadarService->range, 6 * 1852.0);

    showAtHeading(0.0f);
    const QPoint centre(form->chartCentreX, form->chartCentreY);
    const QPoint northUp = buoyPixel();
    ASSERT_GT(echoesAround(northUp), 0);

    // Heading 090: east is up, so a point's offset (x right, y down) turns from (dx, dy) to
    // (dy, -dx) about the chart's centre.
    showAtHeading(90.0f);
    const QPoint offset = northUp - centre;
    const QPoint turned = centre + QPoint(offset.y(), -offset.x());
    EXPECT_GT(echoesAround(turned), 0);
    EXPECT_EQ(echoesAround(northUp), 0);
}

// The overlay shows at the brightness of the stored bar position under the day / night mode of
// the moment it starts, also when the bar keeps its position and the mode changed while it was off.
TEST_F(RadarProgramTest, TheOverlayStartsAtTheAlphaOfTheDayNightMode)
{
    startOverTheAntenna();
    SetupParameters.RadarAlpha = 12;  // the shipped brightness, where the bar is built
    struct Case {
        int mode;
        int alpha;
    };
    for (const Case& c : {Case{3, 40}, Case{4, 30}, Case{0, 102}}) {
        form->Daylight->setCurrentIndex(c.mode);
        emit form->Daylight->activated(c.mode);
        form->RadarBtn->click();
        ASSERT_EQ(RadarService->running, 1) << RadarService->ErrorText();
        EXPECT_EQ(Radar->alpha(), c.alpha) << "mode " << c.mode;
        form->RadarBtn->click();
        ASSERT_EQ(RadarService->running, 0);
    }
}

// OK in the chart database window builds the chart engine anew: a running overlay goes on over the
// new chart with a new radar, or, when the new radar does not start, goes away with its panel.
TEST_F(RadarProgramTest, AChartRestartKeepsTheOverlayRunningOrTakesItAway)
{
    startOverTheAntenna();
    form->RadarBtn->click();
    ASSERT_EQ(RadarService->running, 1) << RadarService->ErrorText();
    chooseRange(6);
    const int madeBefore = radarsMade;
    restartChart();
    ASSERT_NE(RadarService, nullptr);
    ASSERT_EQ(radarsMade, madeBefore + 1);
    EXPECT_EQ(RadarService->running, 1) << RadarService->ErrorText();
    EXPECT_TRUE(form->RadarBtn->isChecked());
    EXPECT_FALSE(Radar->isHidden());
    EXPECT_FALSE(RadarCtrl->isHidden());
    // The restart keeps the chart's centre and scale, and the new radar the range chosen.
    EXPECT_DOUBLE_EQ(RadarService->range, 6 * 1852.0);
    showAtHeading(0.0f);
    EXPECT_GT(echoesAround(buoyPixel()), 0);

    auto refusing = AnsweringService({1000.0}, {"1 km"});
    EXPECT_CALL(*refusing, GetProperty(chartengine::RP_RANGETABLE, _)).WillRepeatedly(Return(chartengine::kFail));
    ProgramRadarServiceMaker = Handing(std::move(refusing));
    restartChart();
    EXPECT_EQ(RadarService, nullptr);
    EXPECT_FALSE(form->RadarBtn->isChecked());
    EXPECT_FALSE(form->RadarBtn->isEnabled());
    EXPECT_TRUE(Radar->isHidden());
    EXPECT_TRUE(RadarCtrl->isHidden());
    EXPECT_EQ(captioned("Radar Error"), 1);
}

// The officer suppresses sea clutter, sets rain and gain, chooses the red palette and keeps the
// "Chart" range; a chart restart makes a new radar, with the overlay running or off at the time:
// the new radar draws with the panel's settings, not with its own defaults.
TEST_F(RadarProgramTest, ARadarMadeByAChartRestartTakesThePanelsSettings)
{
    startOverTheAntenna();
    for (const bool runningAtTheRestart : {true, false}) {
        SCOPED_TRACE(runningAtTheRestart ? "running" : "off");
        form->RadarBtn->click();
        ASSERT_EQ(RadarService->running, 1) << RadarService->ErrorText();
        RadarCtrl->tbSea->setValue(0);    // the thumb at the top: sea 99
        RadarCtrl->tbRain->setValue(59);  // rain 40
        RadarCtrl->tbGain->setValue(20);  // gain 79
        RadarCtrl->RedClick();
        ASSERT_EQ(radarProperty(chartengine::RP_CLUTTER), 99 + 40 * 256 + 79 * 65536);
        if (!runningAtTheRestart)
            form->RadarBtn->click();

        const int madeBefore = radarsMade;
        restartChart();
        ASSERT_EQ(radarsMade, madeBefore + 1);
        if (!runningAtTheRestart)
            form->RadarBtn->click();
        ASSERT_EQ(RadarService->running, 1) << RadarService->ErrorText();
        EXPECT_EQ(radarProperty(chartengine::RP_CLUTTER), 99 + 40 * 256 + 79 * 65536);
        EXPECT_EQ(radarProperty(chartengine::RP_PALETTE), 1);
        EXPECT_EQ(RadarCtrl->btRange->text(), "Chart");
        EXPECT_DOUBLE_EQ(radarProperty(chartengine::RP_RANGE),
                         ChartItemRange(form->mainScale, SetupParameters.MonitorSize));
        EXPECT_EQ(RadarService->state(), RadarManager::Ready) << RadarService->ErrorText();
        form->RadarBtn->click();
    }
}

// The officer aligns the overlay with the chart in the sensor set-up dialog and closes it with OK:
// the alignment holds for the radar a chart restart makes and for the radar of the next start.
TEST_F(RadarProgramTest, TheOverlaysAlignmentOutlivesAChartRestartAndTheProgram)
{
    startOverTheAntenna();
    TSetupSensor& d = openRadarAdjustments();
    d.tbOrient->setValue(10);
    d.tbRange1->setValue(5);
    d.tbRange2->setValue(7);
    ASSERT_EQ(d.edRange->text(), "0.507");
    d.OKBtn->click();
    ASSERT_FALSE(d.isVisible());

    const auto expectAligned = [this](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(radarProperty(chartengine::RP_ADJUSTORIENT), 10);
        EXPECT_DOUBLE_EQ(radarProperty(chartengine::RP_ADJUSTRANGE), 0.507);
        EXPECT_EQ(RadarService->state(), RadarManager::Ready) << RadarService->ErrorText();
        TSetupSensor& shown = openRadarAdjustments();
        EXPECT_EQ(shown.edOrient->text(), "10");
        EXPECT_EQ(shown.edRange->text(), "0.507");
        shown.OKBtn->click();
    };
    const int madeBefore = radarsMade;
    restartChart();
    ASSERT_EQ(radarsMade, madeBefore + 1);
    expectAligned("after a chart restart");

    // The overlay lies in the chart paint box: it goes before the window, as the entry makes it
    // again for the next start.
    delete SetupSensor;
    SetupSensor = nullptr;
    delete Radar;
    StopProgram(form);
    Radar = new TRadar;
    form = StartProgram(QSize(800, 600));
    ASSERT_TRUE(StartupDone);
    ASSERT_EQ(radarsMade, madeBefore + 2);
    expectAligned("after a new start");
}

// While a drawing bar is open at the chart's left edge, the one-second tick keeps the overlay's
// mask over the bar and nowhere else; closed, the mask goes.
TEST_F(RadarProgramTest, TheOverlaysMaskLiesOverTheOpenDrawingBar)
{
    startOverTheAntenna();
    form->RadarBtn->click();
    ASSERT_EQ(RadarService->running, 1) << RadarService->ErrorText();

    form->RouteBtn->click();
    ASSERT_FALSE(form->RouteBar->isHidden());
    form->Timer2Timer();
    const QRect bar(form->CM93->mapFrom(form.get(), form->RouteBar->mapTo(form.get(), QPoint(0, 0))),
                    form->RouteBar->size());
    EXPECT_FALSE(Radar->pnMask->isHidden());
    EXPECT_EQ(Radar->pnMask->geometry(), bar);
    EXPECT_FALSE(Radar->pnMask->geometry().contains(form->CM93->width() - 1, 0));

    form->RouteBtn->click();
    ASSERT_TRUE(form->RouteBar->isHidden());
    form->Timer2Timer();
    EXPECT_TRUE(Radar->pnMask->isHidden());
}

// Restored from minimised, the radar panel keeps the range chosen.
TEST_F(RadarProgramTest, RestoringTheMinimisedPanelKeepsItsRange)
{
    startOverTheAntenna();
    form->RadarBtn->click();
    ASSERT_EQ(RadarService->running, 1) << RadarService->ErrorText();
    chooseRange(6);
    ASSERT_EQ(RadarCtrl->btRange->text(), "6 NM");

    RadarCtrl->setWindowState(Qt::WindowMinimized);
    RadarCtrl->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(RadarCtrl->btRange->text(), "6 NM");
    EXPECT_DOUBLE_EQ(RadarService->range, 6 * 1852.0);
}

// The officer calibrates the running overlay in the sensor set-up dialog: the bars adjust the
// radar, a chosen scale level shows its corrections from Rp.ini and switches the radar to a range
// of that level, and a saved azimuth correction is written for the level and, the overlay started
// anew, turns the echoes.
TEST_F(RadarProgramTest, TheSensorDialogCalibratesTheRunningRadar)
{
    startOverTheAntenna();
    {
        platform::IniFile rp(folder / "RPFiles/Rp.ini");
        rp.writeString("Scale3", "DistanceCorrection", "7");
        ASSERT_TRUE(rp.save());
    }
    form->RadarBtn->click();
    ASSERT_EQ(RadarService->running, 1) << RadarService->ErrorText();
    TSetupSensor& d = openRadarAdjustments();
    d.tbOrient->setValue(5);
    d.tbRange1->setValue(12);
    d.tbRange2->setValue(34);
    EXPECT_EQ(RadarService->orientationAdjustment, 5);
    EXPECT_DOUBLE_EQ(RadarService->rangeAdjustment, 1.234);
    d.tbOrient->setValue(0);
    d.tbRange1->setValue(0);

    // [Scale3] holds level 2: its largest range, 12 NM, is the one before the first of level 3.
    d.btnAdvanced->click();
    ASSERT_EQ(d.cbScales->count(), 4);
    d.cbScales->setCurrentIndex(2);
    emit d.cbScales->activated(2);
    EXPECT_EQ(d.edDistance->text(), "7");
    EXPECT_EQ(d.edAzimuth->text(), "0");
    EXPECT_DOUBLE_EQ(RadarService->range, chartengine::ChartRadar::Ranges()[7]);
    // The panel keeps that range through the redraws below.
    chooseRange(7);

    showAtHeading(0.0f);
    const QPoint centre(form->chartCentreX, form->chartCentreY);
    const QPoint north = buoyPixel();
    ASSERT_GT(echoesAround(north), 0);

    // A quarter circle: the echoes turn clockwise, (dx, dy) to (-dy, dx) about the antenna.
    d.edDistance->setText("0");
    d.edAzimuth->setText("16384");
    d.btnIniSave->click();
    const platform::IniFile rp(folder / "RPFiles/Rp.ini");
    EXPECT_EQ(rp.readInteger("Scale3", "AzimuthCorrection", -1), 16384);
    EXPECT_EQ(rp.readInteger("Scale3", "DistanceCorrection", -1), 0);
    EXPECT_EQ(rp.readInteger("Scale2", "AzimuthCorrection", -1), 0);
    EXPECT_EQ(RadarService->running, 1) << RadarService->ErrorText();
    EXPECT_EQ(RadarService->state(), RadarManager::Ready) << RadarService->ErrorText();

    showAtHeading(0.0f);
    const QPoint offset = north - centre;
    EXPECT_GT(echoesAround(centre + QPoint(-offset.y(), offset.x())), 0);
    EXPECT_EQ(echoesAround(north), 0);
}

}  // namespace
