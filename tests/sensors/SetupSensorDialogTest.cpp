// The sensor set-up dialog on its own: its controls against the settings record, the hull
// sketch, the MMSI rule, and the radar panels against a small store of rp.ini values in place of
// the radar manager.

#include "frame/PortSettings.h"
#include "frame/SetupParameters.h"
#include "frame/SharedTables.h"
#include "frame/ShipGeometry.h"
#include "platform/system/MessageBox.h"
#include "sensors/SetupSensorHooks.h"
#include "sensors/TSetupSensor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

namespace {

// Takes the field by value, so EXPECT_EQ compares a copy and does not bind a reference to the
// record's member.
template <typename T>
T Value(T field)
{
    return field;
}

// Resets the shared records and hooks and installs a message-box service that records each box
// shown. It then fills in a ship 100 m long and 20 m wide with its sensor positions, and creates
// the dialog last.
class SetupSensorDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetupParameters = SetupParametersRecord{};
        SetupSensorHook = SetupSensorHooks{};
        ShipGeometry = ShipGeometryRecord{};
        RadarAvailable = false;
        platform::InstallMessageBoxService(&boxes);
        SetupParametersRecord& ship = SetupParameters;
        ship.Length = 100;
        ship.Beam = 20;
        ship.Draught = 4;
        ship.Height = 12;
        ship.GpsBow = 10;
        ship.GpsStbd = 5;
        ship.DepthBow = 50;
        ship.DepthSurf = 2;
        ship.RadarBow = 30;
        ship.RadarStbd = 15;
        ship.ConningBow = 80;
        ship.ConningHeight = 9;
        ship.Mmsi = 244123456;
        dialog = std::make_unique<TSetupSensor>();
    }

    void TearDown() override
    {
        // The dialog is destroyed before the records and the message-box service are reset.
        dialog.reset();
        SetupSensorHook = SetupSensorHooks{};
        SetupParameters = SetupParametersRecord{};
        ShipGeometry = ShipGeometryRecord{};
        RadarAvailable = false;
        platform::InstallMessageBoxService(nullptr);
    }

    // The pixel of the hull sketch where a sensor b metres from the bow and s from starboard is
    // centred.
    QRgb SketchPixel(int bow, int starboard) const
    {
        // The starboard distance counts from the right edge of the hull area and the bow distance
        // downwards, both scaled with integer division. With beam 20 and 5 m from starboard, x is
        // HullImageMargin + HullImageBeam - 5 * HullImageBeam / 20.
        const int length = SetupParameters.Length;
        const int beam = SetupParameters.Beam;
        return dialog->ShipImage.pixel(HullImageMargin + HullImageBeam - starboard * HullImageBeam / beam,
                                       HullImageMargin + bow * HullImageLength / length);
    }
    // Pixel (5, 5) of a sensor picture is taken as its centre, to compare with the sketch.
    QRgb CentreOf(SensorPictureIndex picture) const { return dialog->Pictures[picture].pixel(5, 5); }

    platform::RecordingMessageBoxService boxes;
    std::unique_ptr<TSetupSensor> dialog;
};

TEST_F(SetupSensorDialogTest, ShowsTheSettingsAndStoresEachChangeAtOnce)
{
    dialog->show();
    TSetupSensor& d = *dialog;
    EXPECT_EQ(d.windowTitle(), "Setup Sensors");
    // Each spin box paired with the value SetUp put in the record.
    const std::pair<QSpinBox*, int> shown[] = {
        {d.csLength, 100}, {d.csWidth, 20},    {d.csDepth, 4},    {d.csHeight, 12},
        {d.csGpsBow, 10},  {d.csGpsStbd, 5},   {d.csDptBow, 50},  {d.csDptDpt, 2},
        {d.csRadarBow, 30}, {d.csRadarStbd, 15}, {d.csConning, 80}, {d.csConnHgt, 9},
    };
    for (const auto& [spin, value] : shown)
        EXPECT_EQ(spin->value(), value) << spin->objectName().toStdString();
    EXPECT_EQ(d.edMmsi->text(), "244123456");
    EXPECT_FALSE(d.ckGyro->isChecked());
    EXPECT_FALSE(d.pnRadar->isVisible());
    EXPECT_FALSE(d.pnAdvanced->isVisible());

    d.csLength->setValue(120);
    d.csWidth->setValue(22);
    d.csHeight->setValue(14);
    d.csGpsBow->setValue(11);
    d.csGpsStbd->setValue(6);
    d.csDptBow->setValue(51);
    d.csRadarBow->setValue(31);
    d.csRadarStbd->setValue(16);
    d.csConning->setValue(81);
    d.csConnHgt->setValue(10);
    // The true-radar box is clicked once, and the record shows 1 afterwards.
    d.ckTrueRadar->click();
    const SetupParametersRecord& ship = SetupParameters;
    EXPECT_EQ(Value(ship.Length), 120);
    EXPECT_EQ(Value(ship.Beam), 22);
    EXPECT_EQ(Value(ship.Height), 14);
    EXPECT_EQ(Value(ship.GpsBow), 11);
    EXPECT_EQ(Value(ship.GpsStbd), 6);
    EXPECT_EQ(Value(ship.DepthBow), 51);
    EXPECT_EQ(Value(ship.RadarBow), 31);
    EXPECT_EQ(Value(ship.RadarStbd), 16);
    EXPECT_EQ(Value(ship.ConningBow), 81);
    EXPECT_EQ(Value(ship.ConningHeight), 10);
    EXPECT_EQ(Value(ship.TrueRadar), 1);

    // Draught, transducer depth, gyro and MMSI wait for the dialog to close.
    d.csDepth->setValue(7);
    d.csDptDpt->setValue(3);
    d.ckGyro->setChecked(true);
    d.edMmsi->setText("211000001");
    // Still the value from SetUp: the deferred controls are only stored when the dialog hides.
    EXPECT_EQ(Value(ship.Draught), 4);
    d.hide();
    EXPECT_EQ(Value(ship.Draught), 7);
    EXPECT_EQ(Value(ship.DepthSurf), 3);
    EXPECT_EQ(Value(ship.AutoGyro), 1);
    EXPECT_EQ(Value(ship.Mmsi), 211000001u);
}

// On show, a length of 600 is cut to 500 and zero heights and bow depth are raised to 1. A GPS
// offset of 30 is cut to the beam of 20. Each clamped value is written back to the record as well.
TEST_F(SetupSensorDialogTest, StoredValuesOutsideTheRangesAreShownAndStoredWithinThem)
{
    SetupParameters.Length = 600;
    SetupParameters.Height = 0;
    SetupParameters.ConningHeight = 0;
    SetupParameters.DepthBow = 0;
    SetupParameters.GpsStbd = 30;  // wider than the beam
    dialog->show();

    EXPECT_EQ(dialog->csLength->value(), 500);
    EXPECT_EQ(Value(SetupParameters.Length), 500);
    EXPECT_EQ(Value(SetupParameters.Height), 1);
    EXPECT_EQ(Value(SetupParameters.ConningHeight), 1);
    EXPECT_EQ(Value(SetupParameters.DepthBow), 1);
    EXPECT_EQ(dialog->csGpsStbd->value(), 20);
    EXPECT_EQ(Value(SetupParameters.GpsStbd), 20);
}

TEST_F(SetupSensorDialogTest, SensorPositionsStayOnTheHullWhenItShrinks)
{
    dialog->show();
    TSetupSensor& d = *dialog;
    // A 40 m hull lowers every bow maximum to 40. DepthBow 50 and ConningBow 80 become 40, while
    // 10 and 30 lie within it and stay.
    d.csLength->setValue(40);
    for (QSpinBox* bow : {d.csGpsBow, d.csDptBow, d.csRadarBow, d.csConning})
        EXPECT_EQ(bow->maximum(), 40) << bow->objectName().toStdString();
    EXPECT_EQ(Value(SetupParameters.GpsBow), 10);
    EXPECT_EQ(Value(SetupParameters.DepthBow), 40);
    EXPECT_EQ(Value(SetupParameters.RadarBow), 30);
    EXPECT_EQ(Value(SetupParameters.ConningBow), 40);

    // A beam of 8 cuts RadarStbd from 15 to 8 and leaves GpsStbd at 5.
    d.csWidth->setValue(8);
    EXPECT_EQ(Value(SetupParameters.GpsStbd), 5);
    EXPECT_EQ(Value(SetupParameters.RadarStbd), 8);

    // Values typed beyond the new maximums are stored clamped: 70 becomes 40 and 12 becomes 8.
    d.csGpsBow->setValue(70);
    d.csRadarStbd->setValue(12);
    EXPECT_EQ(Value(SetupParameters.GpsBow), 40);
    EXPECT_EQ(Value(SetupParameters.RadarStbd), 8);

    // Growing the hull again lets the positions go further, but does not move them.
    d.csLength->setValue(200);
    EXPECT_EQ(d.csGpsBow->maximum(), 200);
    EXPECT_EQ(Value(SetupParameters.GpsBow), 40);
}

TEST_F(SetupSensorDialogTest, EachSensorIsDrawnWhereItSitsOnTheHull)
{
    dialog->show();
    // The sketch is the hull area plus a margin on each side.
    EXPECT_EQ(dialog->ShipImage.size(),
              QSize(HullImageBeam + 2 * HullImageMargin, HullImageLength + 2 * HullImageMargin));
    const SetupParametersRecord& ship = SetupParameters;
    const int centre = ship.Beam / 2;
    EXPECT_EQ(SketchPixel(ship.GpsBow, ship.GpsStbd), CentreOf(GpsPicture));
    // The depth sounder and the conning position are drawn on the centre line, half the beam from
    // starboard.
    EXPECT_EQ(SketchPixel(ship.DepthBow, centre), CentreOf(DepthPicture));
    EXPECT_EQ(SketchPixel(ship.RadarBow, ship.RadarStbd), CentreOf(RadarPicture));
    EXPECT_EQ(SketchPixel(ship.ConningBow, centre), CentreOf(ConningPicture));

    // A change moves the picture at once, including to the bow and the starboard side.
    const QRgb before = SketchPixel(10, 5);
    dialog->csGpsBow->setValue(1);
    dialog->csGpsStbd->setValue(0);
    EXPECT_NE(SketchPixel(10, 5), CentreOf(GpsPicture));
    EXPECT_EQ(before, CentreOf(GpsPicture));
    EXPECT_EQ(SketchPixel(1, 0), CentreOf(GpsPicture));
    // SketchPixel reads the new length, so the radar and conning pictures must have been redrawn
    // for 300 m.
    dialog->csLength->setValue(300);  // the same metres lie nearer the bow on a longer hull
    EXPECT_EQ(SketchPixel(ship.RadarBow, ship.RadarStbd), CentreOf(RadarPicture));
    EXPECT_EQ(SketchPixel(ship.ConningBow, centre), CentreOf(ConningPicture));
}

TEST_F(SetupSensorDialogTest, ASketchWithoutLengthOrBeamIsEmpty)
{
    // Painted straight from the record, with zero length or zero beam. Every pixel must equal the
    // top-left one, so nothing is drawn.
    const SensorPictures pictures = MakeSensorPictures();
    for (const auto& [length, beam] : {std::pair{0, 20}, std::pair{100, 0}}) {
        SetupParametersRecord ship = SetupParameters;
        ship.Length = int16_t(length);
        ship.Beam = int16_t(beam);
        const QImage sketch = PaintShipOutline(ship, pictures, QApplication::palette());
        const QRgb background = sketch.pixel(0, 0);
        int drawn = 0;
        for (int y = 0; y < sketch.height(); ++y)
            for (int x = 0; x < sketch.width(); ++x)
                drawn += sketch.pixel(x, y) != background;
        EXPECT_EQ(drawn, 0) << length << " x " << beam;
    }
}

// The trimmed text is taken when it is nine digits or exactly "0". Leading zeros are kept
// numerically, so "002110001" stores 2110001. Any other text is refused with one message box, the
// field shows the MMSI from before, and the record keeps it.
TEST_F(SetupSensorDialogTest, AnMmsiIsTakenOnlyAsNineDigitsOrZero)
{
    const struct {
        const char* typed;
        uint32_t stored;  // the record afterwards; 244123456 is the MMSI before
        bool refused;
    } cases[] = {
        {"211000001", 211000001, false}, {"0", 0, false},
        {"002110001", 2110001, false},   {"000000000", 0, false},
        {" 211000001 ", 211000001, false},
        {"21100000", 244123456, true},   {"", 244123456, true},
        {"21100000x", 244123456, true},  {"-21100000", 244123456, true},
        {"+21100000", 244123456, true},  {"00", 244123456, true},
        {"2110000011", 244123456, true},
        {"244123456", 244123456, false},
    };
    for (const auto& c : cases) {
        SetupParameters.Mmsi = 244123456;
        boxes.shown.clear();
        dialog->show();
        dialog->edMmsi->setText(QString::fromLatin1(c.typed));
        dialog->hide();
        EXPECT_EQ(Value(SetupParameters.Mmsi), c.stored) << '"' << c.typed << '"';
        EXPECT_EQ(boxes.shown.size(), c.refused ? 1u : 0u) << '"' << c.typed << '"';
        if (c.refused) {
            EXPECT_EQ(dialog->edMmsi->text(), "244123456");
        }
    }

    // An MMSI the main INI file gave in another form stays when it is left as shown.
    SetupParameters.Mmsi = 12345;
    boxes.shown.clear();
    dialog->show();
    dialog->hide();
    EXPECT_EQ(Value(SetupParameters.Mmsi), 12345u);
    EXPECT_TRUE(boxes.shown.empty());
}

// A plain hide calls the tool panel, saves the main INI file and signals closed, and does not save
// dta.res. The INI save already sees draught 9 and the geometry worked out from GPS bow 25: stern
// 100 - 25 = 75, port 20 - 5 = 15.
TEST_F(SetupSensorDialogTest, ClosingTakesTheValuesRecomputesTheGeometryAndSavesTheMainIniFile)
{
    std::vector<std::string> calls;
    SetupSensorHook.showToolPanel = [&] { calls.push_back("tool panel"); };
    SetupSensorHook.saveMainIni = [&] {
        calls.push_back("ini draught " + std::to_string(SetupParameters.Draught) + " bow " +
                        std::to_string(ShipGeometry.bowMetres));
        return true;
    };
    SetupSensorHook.saveSetupParameters = [&] {
        calls.push_back("dta.res draught " + std::to_string(SetupParameters.Draught) + " surface " +
                        std::to_string(SetupParameters.DepthSurf) + " gyro " +
                        std::to_string(SetupParameters.AutoGyro) + " mmsi " +
                        std::to_string(SetupParameters.Mmsi));
        return true;
    };
    SetupSensorHook.closed = [&] { calls.push_back("closed"); };

    dialog->show();
    dialog->csGpsBow->setValue(25);
    dialog->csDepth->setValue(9);
    dialog->hide();
    EXPECT_EQ(calls, (std::vector<std::string>{"tool panel", "ini draught 9 bow 25.000000", "closed"}));
    EXPECT_FLOAT_EQ(ShipGeometry.bowMetres, 25.0f);
    EXPECT_FLOAT_EQ(ShipGeometry.sternMetres, 75.0f);
    EXPECT_FLOAT_EQ(ShipGeometry.portMetres, 15.0f);

    // OK saves dta.res with the values of the controls, then closes as above.
    calls.clear();
    dialog->show();
    dialog->csDepth->setValue(11);
    dialog->csDptDpt->setValue(5);
    dialog->ckGyro->setChecked(true);
    dialog->edMmsi->setText("211000002");
    // OK first saves dta.res with the controls' values, then closes with the same three calls as a
    // plain hide.
    dialog->OKBtn->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(calls, (std::vector<std::string>{"dta.res draught 11 surface 5 gyro 1 mmsi 211000002",
                                               "tool panel", "ini draught 11 bow 25.000000",
                                               "closed"}));
}

TEST_F(SetupSensorDialogTest, TheGyroSettingWaitsForTheOutputThreadsLock)
{
    dialog->show();
    dialog->ckGyro->setChecked(true);
    std::atomic<bool> locked{false};
    std::atomic<bool> released{false};
    // The thread holds ComOutStateLock for 100 ms. The loop below waits until it holds the lock,
    // so released being true once hide returns shows that hide waited for the lock before storing
    // the gyro setting.
    std::thread output([&] {
        const std::lock_guard lock(ComOutStateLock);
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        released = true;
    });
    while (!locked)
        std::this_thread::yield();
    dialog->hide();
    EXPECT_TRUE(released);
    output.join();
    EXPECT_EQ(Value(SetupParameters.AutoGyro), 1);
}

TEST_F(SetupSensorDialogTest, TheOverlayBoxNeedsTheOverlayAndAReadyRadar)
{
    // Without RadarAvailable the overlay box stays hidden. With it, the box shows but stays
    // disabled until the radarReady hook returns true, and even then it starts unchecked.
    dialog->show();
    EXPECT_FALSE(dialog->ckOverlay->isVisible());
    dialog->hide();

    RadarAvailable = true;
    dialog->show();
    EXPECT_TRUE(dialog->ckOverlay->isVisible());
    EXPECT_FALSE(dialog->ckOverlay->isEnabled());
    dialog->hide();

    bool ready = false;
    SetupSensorHook.radarReady = [&] { return ready; };
    dialog->show();
    EXPECT_FALSE(dialog->ckOverlay->isEnabled());
    dialog->hide();
    ready = true;
    dialog->show();
    EXPECT_TRUE(dialog->ckOverlay->isEnabled());
    EXPECT_FALSE(dialog->ckOverlay->isChecked());
}

TEST_F(SetupSensorDialogTest, TheRangeBarsGiveTenthsAndThousandths)
{
    TSetupSensor& d = *dialog;
    // tbRange1 gives tenths and tbRange2 thousandths. Moving the coarse bar sets the fine one back
    // to 0, so 12 then 34 reads 1.234, and -5 with -7 reads -0.5 - 0.007 = -0.507.
    d.tbRange2->setValue(50);
    d.tbRange1->setValue(12);  // the fine bar goes back to 0
    EXPECT_EQ(d.tbRange2->value(), 0);
    EXPECT_EQ(d.edRange->text(), "1.200");
    d.tbRange2->setValue(34);
    EXPECT_EQ(d.edRange->text(), "1.234");
    d.tbRange1->setValue(-5);
    d.tbRange2->setValue(-7);
    EXPECT_EQ(d.edRange->text(), "-0.507");
    // The orientation bar has its own text and leaves the range text as it was.
    d.tbOrient->setValue(-45);
    EXPECT_EQ(d.edOrient->text(), "-45");
    EXPECT_EQ(d.edRange->text(), "-0.507");
}

// The radar manager's adjustments and the corrections of rp.ini, kept in memory.
class RadarPanelTest : public SetupSensorDialogTest {
protected:
    // The strobe delay, distance and azimuth corrections of one scale, held in scales in place of
    // rp.ini.
    struct Corrections {
        int32_t strobe, distance, azimuth;
    };

    // The radar is available and ready, and each radar hook reads or writes this fixture's
    // members. The main window's frame is 1600 by 1000, and the dialog is shown.
    void SetUp() override
    {
        SetupSensorDialogTest::SetUp();
        RadarAvailable = true;
        SetupSensorHooks& h = SetupSensorHook;
        h.radarReady = [] { return true; };
        h.radarAdjustments = [this] { return adjustments; };
        h.setRadarAdjustments = [this](const RadarAdjustments& given) { adjustments = given; };
        h.mainWindowFrame = [] { return QRect(0, 0, 1600, 1000); };
        h.radarScaleCount = [this] { return int32_t(scales.size()); };
        h.getADCStrobDelay = [this](int32_t level) { return scales.at(level).strobe; };
        h.getDistanceCorrection = [this](int32_t level) { return scales.at(level).distance; };
        h.getAzimuthCorrection = [this](int32_t level) { return scales.at(level).azimuth; };
        h.setADCStrobDelay = [this](int32_t level, int32_t value) { return Write(level, &Corrections::strobe, value); };
        h.setDistanceCorrection = [this](int32_t level, int32_t value) {
            return Write(level, &Corrections::distance, value);
        };
        h.setAzimuthCorrection = [this](int32_t level, int32_t value) {
            return Write(level, &Corrections::azimuth, value);
        };
        h.setRadarScale = [this](int32_t level) { radarScale = level; };
        h.restartRadarOverlay = [this](QWidget& window) {
            restartedIn = &window;
            ++restarts;
        };
        dialog->show();
    }

    // A write to refusedLevel fails, so a failed write can be tested for one scale. map::at throws
    // for a level the map lacks.
    bool Write(int32_t level, int32_t Corrections::*field, int32_t value)
    {
        if (level == refusedLevel)
            return false;
        scales.at(level).*field = value;
        return true;
    }

    void OpenPanels()
    {
        dialog->ckOverlay->click();
        dialog->btnAdvanced->click();
    }

    // Orientation 15, range -0.507, dX 1.5 and dY -2.5, as the radar panel test reads them.
    RadarAdjustments adjustments{15, -0.507, 1.5, -2.5};
    std::map<int32_t, Corrections> scales{{0, {3, 0, 100}}, {1, {0, 4, 200}}, {2, {0, 0, 65000}}};
    int32_t refusedLevel = -1;
    int32_t radarScale = -1;
    QWidget* restartedIn = nullptr;
    int restarts = 0;
};

TEST_F(RadarPanelTest, TheRadarPanelShowsAndSetsTheAdjustments)
{
    // Turning on the overlay shows the radar panel with the stored adjustments: -0.507 splits into
    // -5 tenths and -7 thousandths. The dialog sits at the main window's top right edge, x 1599
    // for a width of 1600.
    dialog->ckOverlay->click();
    TSetupSensor& d = *dialog;
    EXPECT_TRUE(d.pnRadar->isVisible());
    EXPECT_EQ(d.tbOrient->value(), 15);
    EXPECT_EQ(d.tbRange1->value(), -5);
    EXPECT_EQ(d.tbRange2->value(), -7);
    EXPECT_EQ(d.edRange->text(), "-0.507");
    EXPECT_EQ(d.frameGeometry().right(), 1599);
    EXPECT_EQ(d.frameGeometry().top(), 0);

    // Each bar writes the adjustments at once; dX and dY are not touched.
    d.tbRange1->setValue(12);
    d.tbRange2->setValue(34);
    d.tbOrient->setValue(-3);
    EXPECT_EQ(adjustments.orientation, -3);
    EXPECT_DOUBLE_EQ(adjustments.range, 1.234);
    EXPECT_DOUBLE_EQ(adjustments.dX, 1.5);
    EXPECT_DOUBLE_EQ(adjustments.dY, -2.5);

    // The advanced panel widens the dialog towards the left: its right edge stays on the main
    // window's, and goes back with the panel closed.
    const int narrow = d.frameGeometry().width();
    d.btnAdvanced->click();
    EXPECT_TRUE(d.pnAdvanced->isVisible());
    EXPECT_GT(d.frameGeometry().width(), narrow);
    EXPECT_EQ(d.frameGeometry().right(), 1599);
    d.btnIniOK->click();
    EXPECT_FALSE(d.pnAdvanced->isVisible());
    EXPECT_EQ(d.frameGeometry().width(), narrow);
    EXPECT_EQ(d.frameGeometry().right(), 1599);
    d.btnAdvanced->click();
    // Turning off the overlay hides the advanced panel as well as the radar panel.
    d.ckOverlay->click();
    EXPECT_FALSE(d.pnRadar->isVisible());
    EXPECT_FALSE(d.pnAdvanced->isVisible());
}

TEST_F(RadarPanelTest, EachScaleShowsItsValuesAndBecomesTheRadarsScale)
{
    OpenPanels();
    TSetupSensor& d = *dialog;
    // Three entries, one per scale the hook reports, named from [Scale1]. The first is selected,
    // its values are shown, and it is set as the radar's scale.
    ASSERT_EQ(d.cbScales->count(), 3);
    EXPECT_EQ(d.cbScales->itemText(0), "[Scale1]");
    EXPECT_EQ(d.cbScales->itemText(2), "[Scale3]");
    EXPECT_EQ(d.cbScales->currentIndex(), 0);
    EXPECT_EQ(d.edStrobe->text(), "3");
    EXPECT_EQ(d.edAzimuth->text(), "100");
    EXPECT_EQ(radarScale, 0);

    d.cbScales->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, so the signal is emitted here to act as the user's
    // choice.
    emit d.cbScales->activated(2);
    EXPECT_EQ(d.edStrobe->text(), "0");
    EXPECT_EQ(d.edDistance->text(), "0");
    EXPECT_EQ(d.edAzimuth->text(), "65000");
    EXPECT_EQ(radarScale, 2);

    // Choosing all scales goes back to the first entry and disables the list and its label;
    // clicking again enables them.
    d.ckScales->click();
    EXPECT_EQ(d.cbScales->currentIndex(), 0);
    EXPECT_FALSE(d.cbScales->isEnabled());
    EXPECT_FALSE(d.txScales->isEnabled());
    d.ckScales->click();
    EXPECT_TRUE(d.cbScales->isEnabled());

    d.btnIniOK->click();
    EXPECT_FALSE(d.pnAdvanced->isVisible());
    EXPECT_TRUE(d.pnRadar->isVisible());
}

TEST_F(RadarPanelTest, NegativeValuesAreStoredAsZeroAndAStrobeDelayResetsTheDistance)
{
    // Negative values are stored as 0, and a non-zero strobe delay stores the distance as 0, so
    // 5/6 gives 5/0. Text that is not a whole number, or an azimuth above 65535, is refused with
    // one box and stores nothing. Each save that stores values restarts the overlay once and shows
    // what was stored.
    const struct {
        const char* strobe;
        const char* distance;
        const char* azimuth;
        int32_t storedStrobe;  // -1: refused with a message, nothing stored
        int32_t storedDistance;
        int32_t storedAzimuth;
    } cases[] = {
        {"5", "0", "1200", 5, 0, 1200},    {"0", "6", "0", 0, 6, 0},
        {"0", "0", "65535", 0, 0, 65535},  {" 7 ", "0", "1", 7, 0, 1},
        {"-5", "3", "1200", 0, 3, 1200},   {"0", "-6", "1200", 0, 0, 1200},
        {"0", "0", "-100", 0, 0, 0},       {"5", "6", "1200", 5, 0, 1200},
        {"0", "0", "65536", -1, 0, 0},     {"x", "0", "1200", -1, 0, 0},
        {"0", "", "1200", -1, 0, 0},       {"0", "0", "1.5", -1, 0, 0},
    };
    OpenPanels();
    TSetupSensor& d = *dialog;
    d.cbScales->setCurrentIndex(1);
    for (const auto& c : cases) {
        // Scale 1 is set back before each case, so the cases do not depend on each other.
        scales[1] = {0, 4, 200};
        boxes.shown.clear();
        restarts = 0;
        d.edStrobe->setText(c.strobe);
        d.edDistance->setText(c.distance);
        d.edAzimuth->setText(c.azimuth);
        d.btnIniSave->click();
        const std::string row = std::string(c.strobe) + "/" + c.distance + "/" + c.azimuth;
        const bool refused = c.storedStrobe < 0;
        EXPECT_EQ(boxes.shown.size(), refused ? 1u : 0u) << row;
        EXPECT_EQ(restarts, refused ? 0 : 1) << row;
        if (refused) {
            EXPECT_EQ(scales[1].strobe, 0) << row;
            EXPECT_EQ(scales[1].distance, 4) << row;
            EXPECT_EQ(scales[1].azimuth, 200) << row;
            EXPECT_EQ(d.edStrobe->text(), c.strobe) << row;  // left for the user to mend
        } else {
            EXPECT_EQ(scales[1].strobe, c.storedStrobe) << row;
            EXPECT_EQ(scales[1].distance, c.storedDistance) << row;
            EXPECT_EQ(scales[1].azimuth, c.storedAzimuth) << row;
            EXPECT_EQ(d.edStrobe->text().toInt(), c.storedStrobe) << row;  // shown as stored
            EXPECT_EQ(d.edDistance->text().toInt(), c.storedDistance) << row;
            EXPECT_EQ(d.edAzimuth->text().toInt(), c.storedAzimuth) << row;
        }
    }
    EXPECT_EQ(scales[0].azimuth, 100);  // the other scales keep theirs
    EXPECT_EQ(scales[2].azimuth, 65000);
}

TEST_F(RadarPanelTest, AllScalesAtOnceAndAFailedWriteIsReported)
{
    OpenPanels();
    TSetupSensor& d = *dialog;
    // With all scales chosen, one save writes every level and restarts the overlay once, in the
    // dialog's own window.
    d.ckScales->click();
    d.edStrobe->setText("0");
    d.edDistance->setText("2");
    d.edAzimuth->setText("300");
    d.btnIniSave->click();
    for (const auto& [level, values] : scales) {
        EXPECT_EQ(values.distance, 2) << level;
        EXPECT_EQ(values.azimuth, 300) << level;
    }
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(restartedIn, dialog.get());
    EXPECT_TRUE(boxes.shown.empty());

    // Level 1 refuses its write: levels 0 and 2 still take 400, level 1 keeps 300, and one box is
    // shown with this caption.
    refusedLevel = 1;
    d.edAzimuth->setText("400");
    d.btnIniSave->click();
    EXPECT_EQ(scales[0].azimuth, 400);
    EXPECT_EQ(scales[1].azimuth, 300);
    EXPECT_EQ(scales[2].azimuth, 400);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Values in rp.ini file");
}

}  // namespace
