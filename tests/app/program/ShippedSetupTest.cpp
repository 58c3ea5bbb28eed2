// The settings record that ships as data/Data/dta.res: what make-dta-res writes now, loaded as a
// first start loads it, every value inside the range of the control that shows it.

#include "SetupTestSupport.h"

#include "CheckoutPaths.h"

#include "app/program/MainIni.h"
#include "app/program/SetupLoad.h"
#include "app/tools/ShippedSetup.h"
#include "app/window/MainWindowControls.h"
#include "frame/PortSettings.h"
#include "frame/SharedTables.h"
#include "platform/geodesy/NormalisedCoordinates.h"

#include <QComboBox>
#include <QMainWindow>
#include <QSlider>
#include <QSpinBox>

namespace {

// Read from the source checkout rather than the build tree. The byte comparison and the
// first-start copy both use this committed file.
const std::filesystem::path ShippedFile = checkout::SourceDir() / "data" / "Data" / "dta.res";

// A control and the stored value it shows (a copy: the record's fields are packed).
template <typename Control>
struct Shown {
    Control* control;
    // Widened to int so the same check can compare it with the int minimum, maximum and count of
    // any Qt control.
    int value;
};

// Copies the in-memory record byte for byte. Because the fields are packed, sizeof gives exactly
// the file's length, so a comparison also checks field order and width.
std::vector<char> RecordBytes(const SetupParametersRecord& record)
{
    const char* bytes = reinterpret_cast<const char*>(&record);
    return {bytes, bytes + sizeof record};
}

class ShippedSetupTest : public SetupTest {
protected:
    // The shipped file in the program's Data folder, loaded as a start without dta.res loads it.
    void loadAsAFirstStart()
    {
        // folder is the test's own program folder from SetupTest. copy_file fails if the target
        // already exists, so each test calls this helper once.
        std::filesystem::create_directories(folder / "Data");
        std::filesystem::copy_file(ShippedFile, folder / "Data" / "dta.res");
        // If the load fails, the helper stops here, before the INI read and the clamp.
        ASSERT_TRUE(LoadSetupParameters());
        SetupLoadMarker = 0;
        LoadMainIni();
        // The clamp runs last so that a shipped value outside its allowed range shows up as a
        // changed byte in the later record comparison.
        ClampSetupParameters();
    }
};

}  // namespace

TEST_F(ShippedSetupTest, TheShippedFileIsWhatMakeDtaResWritesNow)
{
    // On a mismatch, the streamed text names the command that regenerates the file from the
    // current record.
    EXPECT_EQ(FileBytes(ShippedFile), RecordBytes(ShippedSetupRecord()))
        << "write it anew: make-dta-res data/Data/dta.res";
}

TEST_F(ShippedSetupTest, AFirstStartLoadsItUnchangedOnTheBayWithDataSetAAtTheCoastalLevel)
{
    loadAsAFirstStart();

    // After a first start, the program folder itself holds a dta.res identical to the shipped copy
    // in Data.
    EXPECT_EQ(FileBytes(folder / "dta.res"), FileBytes(ShippedFile));
    EXPECT_EQ(RecordBytes(SetupParameters), FileBytes(ShippedFile)) << "no value needed a clamp";
    // The expected start goes through the same degree-to-normalised conversion, so x and y can be
    // compared exactly.
    const cmgbase::GeoPoint start{cmgbase::deg2nrm(ShippedStartLongitude), cmgbase::deg2nrm(ShippedStartLatitude)};
    EXPECT_EQ(OwnShip.referencePosition.x, start.x);
    EXPECT_EQ(OwnShip.referencePosition.y, start.y);
    EXPECT_EQ(Value(SetupParameters.DataSetsShown), 1);
    const StartLevels levels = ChartStartLevels(SetupParameters);
    // Data set A being shown, as checked above, gives chart level 10 and mini level 14.
    EXPECT_EQ(levels.chart, 10);
    EXPECT_EQ(levels.mini, 14);

    const PortSettings ports = ReadPortSettings();
    // Every port starts inactive, so a first start opens no serial or network connection.
    for (int port = 0; port < PortCount; ++port)
        EXPECT_EQ(ports.active[std::size_t(port)], 0) << "port " << port;
    EXPECT_EQ(ports.alarmPort, NoAlarmPort);
    EXPECT_EQ(ports.outputSentences, 4) << "RMC";
    EXPECT_EQ(Value(SetupParameters.DepthFactor), 1.0f);
    EXPECT_EQ(Value(SetupParameters.DisplayMode), 0) << "S-52";
    EXPECT_EQ(Value(SetupParameters.ShallowContourDepth), 2);
    EXPECT_EQ(Value(SetupParameters.SafetyContour), 5);
    EXPECT_EQ(Value(SetupParameters.DeepContourDepth), 20);
    // The safety contour must stay deeper than the draught the record ships with.
    EXPECT_GT(Value(SetupParameters.SafetyContour), Value(SetupParameters.Draught));
    EXPECT_EQ(SetupParameters.ChartLayers[0], 1) << "soundings";
}

TEST_F(ShippedSetupTest, EveryValueLiesInsideTheRangeOfItsControl)
{
    loadAsAFirstStart();
    QMainWindow window;
    MainWindowControls c;
    // The controls are built into a bare main window, so their ranges are the ones the real window
    // sets.
    BuildMainWindowControls(window, c);
    const SetupParametersRecord& r = SetupParameters;

    const Shown<QSpinBox> upDowns[] = {
        {c.udMonitor, r.MonitorSize},
        {c.udShallowCont, r.ShallowContour},
        {c.udSafety, r.SafetyContour},
        {c.udDeepCont, r.DeepContour},
        {c.udFwd, r.LookAheadTime},
        {c.udSector, r.LookAheadSector},
        {c.udResolution, r.Resolution},
        {c.udBoatVector, r.BoatVector},
        {c.udBoatConv, r.TrackConversionTolerance},
        {c.udWpLane, r.WaypointLane},
        {c.udWpRadius, r.WaypointRadius},
        {c.udBoatMag, r.MagneticVariation},
        {c.ud3DFrom, r.ThreeDFromPosition},
        {c.ud3DTo, r.ThreeDToPosition},
        {c.ud3DCont, r.ThreeDContourPosition},
        {c.ud3DDepth, r.ThreeDDepthScale},
        {c.ud3DTide, r.ThreeDTide},
        {c.udCpaDist, r.CpaDistance},
        {c.udMiniSpeed, r.AntigroundingMinSpeed},
    };
    const Shown<QSlider> trackBars[] = {{c.tbBoatOff, r.BoatOffset}, {c.tbBoatSens, r.BoatSensitivity}};
    // A generic lambda, so it serves both the spin-box and the slider arrays. SCOPED_TRACE puts
    // the control's object name into each failure, and both bounds are inclusive.
    const auto expectInRange = [](const auto& shown) {
        for (const auto& [control, value] : shown) {
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_GE(value, control->minimum());
            EXPECT_LE(value, control->maximum());
        }
    };
    expectInRange(upDowns);
    expectInRange(trackBars);
    // These combo-box fields store an item index. An index is valid from 0 to count minus one, so
    // a list of 5 items accepts 0 to 4.
    const Shown<QComboBox> lists[] = {
        {c.cmbAisRange, r.AisRangeIndex}, {c.cmbAisTrack, r.AisTrackIndex}, {c.cmbCpaTime, r.CpaTimeIndex},
        {c.cbLogInterval, r.LogInterval}, {c.cmb3Ddata, r.ThreeDData},      {c.cmb3DPal, r.ThreeDPalette},
        {c.cmb3DCont, r.ThreeDContourChoice},
    };
    for (const auto& [control, item] : lists) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_GE(item, 0);
        EXPECT_LT(item, control->count());
    }
}
