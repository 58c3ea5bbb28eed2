// Loading, clamping and saving dta.res, checked at the file's own byte offsets.

#include "SetupTestSupport.h"

#include "app/program/MainIni.h"
#include "app/program/SetupLoad.h"
#include "app/window/SystemColours.h"
#include "frame/PortSettings.h"
#include "frame/SharedTables.h"

#include <sys/resource.h>

#include <csignal>
#include <limits>
#include <random>

namespace {

// The start-up order: the record, the controls (not here), the main INI file, the clamps.
bool LoadAsAtStartup()
{
    const bool read = LoadSetupParameters();
    // The read's result only says whether a file was found. The clamps run after the INI load, so
    // values from either source end up in range.
    SetupLoadMarker = 0;
    LoadMainIni();
    ClampSetupParameters();
    return read;
}

// Gives each sample a chart position of 1000+i, 2000+i, so a position found later can be matched
// to its index; empty sets only the latitude to 0, which the cases below use to mark a sample
// empty.
void SetSample(TrackSample& sample, int i, bool empty)
{
    sample.latitude = empty ? 0.0 : 50.0 + i * 0.001;
    sample.longitude = 4.0 + i * 0.001;
    sample.chartX = 1000 + i;
    sample.chartY = 2000 + i;
}

using SetupLoadTest = SetupTest;

TEST_F(SetupLoadTest, WithoutAFileTheDefaultsAreClampedAndNothingIsWritten)
{
    // With no file, the read reports false, the defaults come out of the clamps, and no file is
    // created.
    EXPECT_FALSE(LoadAsAtStartup());

    EXPECT_EQ(SetupLoadMarker, 0);
    EXPECT_EQ(Value(SetupParameters.Length), 20);
    EXPECT_EQ(Value(SetupParameters.Beam), 5);
    EXPECT_EQ(Value(SetupParameters.Draught), 3);
    EXPECT_EQ(Value(SetupParameters.DepthFactor), 1.0f);
    EXPECT_EQ(Value(SetupParameters.MonitorSize), 17);
    EXPECT_EQ(Value(SetupParameters.DataSetsShown), 1);
    EXPECT_EQ(Value(SetupParameters.DefaultRouteSpeed), 100);
    EXPECT_EQ(Value(SetupParameters.TrackColour), 1);
    EXPECT_EQ(Value(SetupParameters.TrackIndex), 0);
    EXPECT_EQ(Value(SetupParameters.DataChoice), 0);  // set from a stored file only
    EXPECT_EQ(TcpAddressText(SetupParameters), "");
    EXPECT_EQ(Value(SetupParameters.AlarmPort), NoAlarmPort);
    EXPECT_FALSE(std::filesystem::exists(folder / "dta.res"));
}

TEST_F(SetupLoadTest, AFileReadLeavesTheMarkerForTheControls)
{
    // An all-zero image with only Length set at 18190.
    SetupImage().at<int16_t>(18190, 30).writeTo(folder / "dta.res");

    EXPECT_TRUE(LoadSetupParameters());
    // A successful read leaves 99 in the marker, where the failed read above left 0.
    EXPECT_EQ(SetupLoadMarker, 99);
    EXPECT_EQ(Value(SetupParameters.Length), 30);
}

TEST_F(SetupLoadTest, TheShippedFileIsCopiedOnceAndNeverOverAnExistingOne)
{
    // A file in the Data folder is copied beside the program when none is there. A second start
    // with its own file keeps that file byte for byte and is not overwritten by the shipped one.
    const SetupImage shipped = SetupImage().at<int16_t>(18190, 33);
    shipped.writeTo(folder / "Data" / "dta.res");

    EXPECT_TRUE(LoadAsAtStartup());
    EXPECT_EQ(Value(SetupParameters.Length), 33);
    EXPECT_EQ(FileBytes(folder / "dta.res"), shipped.bytes());

    const SetupImage own = SetupImage().at<int16_t>(18190, 44);
    own.writeTo(folder / "dta.res");
    EXPECT_TRUE(LoadAsAtStartup());
    EXPECT_EQ(Value(SetupParameters.Length), 44);
    EXPECT_EQ(FileBytes(folder / "dta.res"), own.bytes());
}

TEST_F(SetupLoadTest, AShortFileFillsTheRecordAsFarAsItGoes)
{
    // Cut to 18008 bytes, the file covers the fields at 18000 and 18004 only. Everything after
    // reads as zero, so Length is clamped to 20 while Mmsi stays 0.
    SetupImage image = SetupImage().at<int32_t>(18000, 7).at<float>(18004, 12.5f);
    image.resize(18008);
    image.writeTo(folder / "dta.res");

    EXPECT_TRUE(LoadAsAtStartup());
    EXPECT_EQ(Value(SetupParameters.TrackIndex), 7);
    EXPECT_EQ(Value(SetupParameters.TrackLength), 12.5f);
    EXPECT_EQ(Value(SetupParameters.Length), 20);  // zero, then clamped
    EXPECT_EQ(Value(SetupParameters.Mmsi), 0u);
}

enum class Width { U8, I16, I32, F32 };

struct ClampCase {
    const char* field;
    std::size_t offset;
    Width width;
    double stored;
    double loaded;
};

// Writes the stored value at the width the field has in the file; the conversion from double
// truncates, so each row's value must fit its width.
void Put(SetupImage& image, const ClampCase& c)
{
    switch (c.width) {
    case Width::U8: image.at<uint8_t>(c.offset, uint8_t(c.stored)); break;
    case Width::I16: image.at<int16_t>(c.offset, int16_t(c.stored)); break;
    case Width::I32: image.at<int32_t>(c.offset, int32_t(c.stored)); break;
    case Width::F32: image.at<float>(c.offset, float(c.stored)); break;
    }
}

// Widens the loaded field to double to compare it with the row; float rows store values already
// rounded to float, such as double(0.5468f), so the comparison is exact.
double Loaded(const ClampCase& c)
{
    switch (c.width) {
    case Width::U8: return RecordValue<uint8_t>(c.offset);
    case Width::I16: return RecordValue<int16_t>(c.offset);
    case Width::I32: return RecordValue<int32_t>(c.offset);
    case Width::F32: return RecordValue<float>(c.offset);
    }
    // Reached only for a Width value outside the enum.
    return 0;
}

// Stored as a depth factor, it shows that a not-a-number float is replaced by 1.0 rather than
// kept.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Each row: a file of zeros with one stored value, and that field after the start-up load.
const ClampCase ClampCases[] = {
    {"monitor size", 18224, Width::I16, 9, 17},
    {"monitor size", 18224, Width::I16, 51, 17},
    {"monitor size", 18224, Width::I16, 10, 10},
    {"monitor size", 18224, Width::I16, 50, 50},
    {"length", 18190, Width::I16, 0, 20},
    {"length", 18190, Width::I16, -5, 20},
    {"beam", 18192, Width::I16, 0, 5},
    {"beam", 18192, Width::I16, -1, 5},
    {"depth factor", 18282, Width::F32, 0.05, 1.0},
    {"depth factor", 18282, Width::F32, 12.0, 1.0},
    {"depth factor", 18282, Width::F32, NaN, 1.0},
    {"depth factor", 18282, Width::F32, double(0.5468f), double(0.5468f)},
    {"depth factor", 18282, Width::F32, double(3.2808f), double(3.2808f)},
    {"resolution", 18304, Width::I16, 13, 5},
    {"resolution", 18304, Width::I16, -1, 5},
    {"resolution", 18304, Width::I16, 12, 12},
    {"data sets shown", 18362, Width::I32, 64, 1},
    {"data sets shown", 18362, Width::I32, 4, 4},
    {"current symbol", 18432, Width::U8, 50, 0},
    {"current symbol", 18432, Width::U8, 17, 17},
    {"current symbol beyond the first 18", 18432, Width::U8, 49, 49},
    {"symbol colour", 18433, Width::U8, 7, 1},
    {"symbol colour", 18433, Width::U8, 6, 6},
    {"symbol-bar button", 18414, Width::U8, 17, 0},
    {"line kind", 18434, Width::U8, 4, 0},
    {"line colour", 18435, Width::U8, 0, 1},
    {"track colour", 18470, Width::U8, 7, 1},
    {"default route speed", 18488, Width::I16, 0, 100},
    {"default lane", 18490, Width::I16, -1, 10},
    {"default lane", 18490, Width::I16, 0, 0},
    {"default turn radius", 18492, Width::I16, -1, 20},
    {"depth save choice", 18472, Width::I32, 2, 0},
    {"3D depth scale", 18356, Width::I16, 0, 5},
    {"3D depth scale", 18356, Width::I16, 12, 12},
    {"track index", 18000, Width::I32, 500, 0},
    {"track index", 18000, Width::I32, -1, 0},
    {"track index", 18000, Width::I32, 499, 499},
    {"LORAN chain", 18248, Width::I32, 15, 0},
    {"LORAN chain", 18248, Width::I32, 14, 14},
    {"Decca chain", 18520, Width::I32, 6, 0},
    {"Decca chain", 18520, Width::I32, 5, 5},
    {"data choice", 18370, Width::I32, 3, 1},
    {"data scope", 18374, Width::I32, 4, 1},
    {"COM1 baud", 18028, Width::U8, 5, 0},
    {"TCP baud slot", 18040, Width::U8, 255, 0},
    {"COM12 baud", 18039, Width::U8, 4, 4},
    {"alarm port", 18189, Width::U8, 12, 255},
    {"alarm port", 18189, Width::U8, 11, 11},
    {"alarm port", 18189, Width::U8, 255, 255},
    {"AIS range index", 18540, Width::I16, 8, 0},
    {"AIS range index", 18540, Width::I16, 7, 7},
    {"AIS track index", 18544, Width::I16, 13, 0},
    {"CPA time index", 18550, Width::I16, 5, 0},
    {"log interval", 18380, Width::I32, 7, 0},
    {"3D data", 18328, Width::I16, 3, 0},
    {"3D palette", 18330, Width::I16, 4, 0},
    {"3D contour choice", 18350, Width::I32, 6, 0},
    {"first symbol-bar image", 18415, Width::U8, 50, 0},
    {"last symbol-bar image", 18431, Width::U8, 200, 0},
    {"last symbol-bar image", 18431, Width::U8, 49, 49},
    {"ETA zone hours", 18496, Width::I16, 13, 0},
    {"ETA zone hours", 18496, Width::I16, -13, 0},
    {"ETA zone hours", 18496, Width::I16, -12, -12},
    {"wheel-over distance", 18268, Width::I16, -1, -1},
    {"persons on board", 18274, Width::I16, 12, 12},
    {"chart level", 18277, Width::U8, 18, 0},
    {"chart level", 18277, Width::U8, 17, 17},
    {"mini chart level", 18278, Width::U8, 17, 0},
    {"mini chart level", 18278, Width::U8, 16, 16},
};

TEST_F(SetupLoadTest, StoredValuesAreBroughtIntoRange)
{
    // Each row writes a fresh all-zero image with one field set, so every other field sits at its
    // clamped default and only the row's field is compared. For monitor size, 9 and 51 fall back
    // to 17 while 10 and 50 are kept, which makes the range 10 to 50 inclusive.
    for (const ClampCase& c : ClampCases) {
        // Field names repeat across rows, so the stored value goes into the trace as well.
        SCOPED_TRACE(testing::Message() << c.field << " stored " << c.stored);
        SetupImage image;
        Put(image, c);
        image.writeTo(folder / "dta.res");

        // ASSERT stops the loop on a failed read instead of comparing a record left over from the
        // previous row.
        ASSERT_TRUE(LoadAsAtStartup());
        EXPECT_EQ(Loaded(c), c.loaded);
    }
}

TEST_F(SetupLoadTest, TheChartsStartAtTheSavedLevelsOrAtTheGlobalLevelWhenNoneWereSaved)
{
    const struct {
        const char* name;
        uint8_t saved;
        uint8_t chart;
        uint8_t mini;
        StartLevels start;
    } cases[] = {
        {"a record that never saved them", 0, 0, 0, {16, 16}},
        {"levels without the mark", 0, 10, 14, {16, 16}},
        {"coastal and overview", 1, 10, 14, {10, 14}},
        {"the finest levels", 1, 0, 0, {0, 0}},
        {"beyond the tables", 1, 18, 17, {0, 0}},
    };
    // With the mark at 18276 zero, the stored levels are ignored and both charts start at 16. With
    // the mark set, the levels are used as stored, and 18 and 17 have already been clamped to 0 by
    // the load, as in the chart-level rows above.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetupImage()
            .at<uint8_t>(18276, c.saved)
            .at<uint8_t>(18277, c.chart)
            .at<uint8_t>(18278, c.mini)
            .writeTo(folder / "dta.res");

        ASSERT_TRUE(LoadAsAtStartup());
        const StartLevels start = ChartStartLevels(SetupParameters);
        EXPECT_EQ(start.chart, c.start.chart);
        EXPECT_EQ(start.mini, c.start.mini);
    }
}

TEST_F(SetupLoadTest, SensorPositionsStayOnTheHull)
{
    // Length and beam of 0 are clamped to 20 and 5 first, and the sensors are then kept inside
    // that hull. GPS 40 from the bow becomes 20, -2 from starboard becomes 0, and conning -3
    // becomes 0.
    SetupImage()
        .at<int16_t>(18190, 0)    // length
        .at<int16_t>(18192, 0)    // beam
        .at<int16_t>(18202, 40)   // GPS from the bow
        .at<int16_t>(18204, -2)   // GPS from starboard
        .at<int16_t>(18198, -3)   // conning position from the bow
        .writeTo(folder / "dta.res");

    ASSERT_TRUE(LoadAsAtStartup());
    EXPECT_EQ(Value(SetupParameters.Length), 20);
    EXPECT_EQ(Value(SetupParameters.Beam), 5);
    EXPECT_EQ(Value(SetupParameters.GpsBow), 20);
    EXPECT_EQ(Value(SetupParameters.GpsStbd), 0);
    EXPECT_EQ(Value(SetupParameters.ConningBow), 0);
}

TEST_F(SetupLoadTest, AnUnterminatedTcpAddressIsCutToFifteenCharacters)
{
    // Seventeen characters with no terminator at 18555. The load keeps 15 and zeroes 18570 and
    // 18571, so the text ends within the field, and the port settings read the same 15.
    SetupImage().text(18555, "12345678901234567").writeTo(folder / "dta.res");

    ASSERT_TRUE(LoadAsAtStartup());
    EXPECT_EQ(TcpAddressText(SetupParameters), "123456789012345");
    EXPECT_EQ(RecordValue<char>(18570), '\0');
    EXPECT_EQ(RecordValue<char>(18571), '\0');
    EXPECT_EQ(ReadPortSettings().tcpAddress, "123456789012345");
}

struct StartCase {
    int32_t index;
    bool firstSampleEmpty;
    int expectedSample;
};

TEST_F(SetupLoadTest, TheChartOpensAtTheNewestTrackSample)
{
    // The chart opens at the sample before TrackIndex, so 499 gives 498 and 1 gives 0. An index of
    // 500 is out of range and is treated as 0. At index 0, an empty sample 0 is used, while a full
    // one means the ring has wrapped, so 499 is used.
    const StartCase cases[] = {
        {499, false, 498},
        {1, true, 0},
        {500, true, 0},   // out of range: index 0, the place the last save noted
        {0, true, 0},
        {0, false, 499},  // a wrapped ring: sample 0 is the oldest, 499 the newest
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index);
        SetupParametersRecord record{};
        for (int i = 0; i < TrackRingSize; ++i)
            SetSample(record.TrackRing[std::size_t(i)], i, i == 0 && c.firstSampleEmpty);
        record.TrackIndex = c.index;
        // The record is written raw with sizeof record, so the file has exactly the in-memory
        // layout that the load reads back.
        std::ofstream(folder / "dta.res", std::ios::binary)
            .write(reinterpret_cast<const char*>(&record), sizeof record);

        ASSERT_TRUE(LoadSetupParameters());
        const cmgbase::GeoPoint expected{1000 + c.expectedSample, 2000 + c.expectedSample};
        EXPECT_EQ(ChartStartPosition(SetupParameters), expected);
        // The load also sets the own ship's reference position to the same point.
        EXPECT_EQ(OwnShip.referencePosition, expected);
    }
}

// A record whose every value is valid, with a full track ring and non-zero spare bytes.
SetupImage ValidImage()
{
    SetupImage image;
    // The fixed seed makes the random chart positions the same on every run; the | 1 keeps each
    // second coordinate odd and so non-zero.
    std::mt19937 random(7);
    for (int i = 0; i < TrackRingSize; ++i) {
        // Each ring sample takes 36 bytes. Chart X and Y are at 16 and 20 within it, matching the
        // offsets the centre test reads.
        const std::size_t at = std::size_t(i) * 36;
        image.at<double>(at, 4.0 + i * 0.01)
            .at<double>(at + 8, 51.0 + i * 0.01)
            .at<int32_t>(at + 16, int32_t(random()))
            .at<int32_t>(at + 20, int32_t(random() | 1))
            .at<uint16_t>(at + 24, uint16_t(i))
            .at<uint32_t>(at + 32, 1700000000u + uint32_t(i));
    }
    // Bytes 18052 to 18187 are filled with 0xAB, so the round trip shows that spare bytes pass
    // through the load and the save unchanged.
    for (std::size_t spare = 18052; spare < 18188; ++spare)
        image.at<uint8_t>(spare, 0xAB);
    // Every value here lies inside its clamp range, so the load leaves it as it is and the saved
    // bytes can equal the image.
    image.at<int32_t>(18000, 123)
        .at<float>(18004, 57.5f)
        .at<uint8_t>(18008, 1)
        .at<uint8_t>(18028, 2)
        .at<int32_t>(18048, 6)
        .at<uint8_t>(18189, 255)
        .at<int16_t>(18190, 30)
        .at<int16_t>(18192, 8)
        .at<int16_t>(18194, 2)
        .at<int16_t>(18198, 12)
        .at<int16_t>(18202, 10)
        .at<int16_t>(18204, 4)
        .at<int16_t>(18224, 21)
        .at<int16_t>(18268, -1)
        .at<uint16_t>(18274, 12)
        .at<float>(18282, 3.2808f)
        .at<int16_t>(18304, 5)
        .at<int16_t>(18356, 5)
        .at<int32_t>(18362, 2)
        .at<int32_t>(18370, 1)
        .at<int32_t>(18374, 1)
        .at<double>(18388, 45000.5)
        .at<uint8_t>(18433, 2)
        .at<uint8_t>(18435, 3)
        .at<uint8_t>(18467, 3)
        .at<uint8_t>(18470, 4)
        .at<int16_t>(18476, 100)
        .at<int16_t>(18478, 100)
        .at<int16_t>(18480, 640)
        .at<int16_t>(18482, 480)
        .at<int16_t>(18488, 80)
        .at<int16_t>(18496, -2)
        .at<int16_t>(18540, 7)
        .at<int16_t>(18542, 120)
        .text(18555, "10.0.0.1")
        .at<int32_t>(18572, 10110)
        .at<uint32_t>(18576, 257123450u);
    return image;
}

TEST_F(SetupLoadTest, LoadThenSaveGivesTheSameBytes)
{
    const SetupImage image = ValidImage();
    image.writeTo(folder / "dta.res");
    ASSERT_TRUE(LoadAsAtStartup());

    // The 3D window goes to the 3D library at start-up and comes back from it at the save.
    ThreeDExchange.windowX = SetupParameters.ThreeDWindowX;
    ThreeDExchange.windowY = SetupParameters.ThreeDWindowY;
    ThreeDExchange.windowWidth = SetupParameters.ThreeDWindowWidth;
    ThreeDExchange.windowHeight = SetupParameters.ThreeDWindowHeight;
    // A screen this large means the save's on-screen check does not move the 3D window read from
    // the image.
    ScreenWidth = 1920;
    ScreenHeight = 1080;
    // Saving is refused until start-up is marked done, as NothingIsWrittenBeforeStartUpHasFinished
    // shows.
    StartupDone = true;
    ASSERT_TRUE(SaveSetupParameters(false));

    EXPECT_EQ(FileBytes(folder / "dta.res"), image.bytes());
    // A second load and save shows that the bytes stay fixed over repeated passes, not just after
    // one.
    ASSERT_TRUE(LoadAsAtStartup());
    ASSERT_TRUE(SaveSetupParameters(false));
    EXPECT_EQ(FileBytes(folder / "dta.res"), image.bytes());
}

TEST_F(SetupLoadTest, PortSettingsAreCopiedWhole)
{
    // Index 12 is the TCP slot: its active flag lands at 18020 and its baud at 18040, 12 bytes
    // past port 0 at 18008 and 18028.
    PortSettings settings;
    settings.active[0] = 1;
    settings.active[12] = 1;
    settings.baud[12] = 4;
    settings.outputSentences = 15;
    settings.alarmPort = 3;
    settings.tcpAddress = "192.168.100.200:99";
    settings.tcpPort = 2000;
    WritePortSettings(settings);

    // The address is stored cut to 15 characters, so the expected copy is cut the same way before
    // the comparison.
    settings.tcpAddress.resize(15);
    const PortSettings read = ReadPortSettings();
    EXPECT_EQ(read.active, settings.active);
    EXPECT_EQ(read.baud, settings.baud);
    EXPECT_EQ(read.outputSentences, 15);
    EXPECT_EQ(read.alarmPort, 3);
    EXPECT_EQ(read.tcpAddress, settings.tcpAddress);
    EXPECT_EQ(RecordValue<uint8_t>(18020), 1);
    EXPECT_EQ(RecordValue<uint8_t>(18040), 4);
    EXPECT_EQ(RecordValue<int32_t>(18572), 2000);
}

class SetupSaveTest : public SetupTest {
protected:
    // Every save test starts after start-up, with a 1024 by 768 screen and a 3D window that fits
    // on it, so only what a test changes can alter the save.
    void SetUp() override
    {
        SetupTest::SetUp();
        ScreenWidth = 1024;
        ScreenHeight = 768;
        ThreeDExchange.windowX = 10;
        ThreeDExchange.windowY = 40;
        ThreeDExchange.windowWidth = 400;
        ThreeDExchange.windowHeight = 300;
        StartupDone = true;
    }

    std::vector<char> savedBytes() const { return FileBytes(folder / "dta.res"); }
};

TEST_F(SetupSaveTest, NothingIsWrittenBeforeStartUpHasFinished)
{
    StartupDone = false;
    EXPECT_FALSE(SaveSetupParameters(false));
    EXPECT_FALSE(std::filesystem::exists(folder / "dta.res"));
}

TEST_F(SetupSaveTest, TheThreeDWindowIsKeptOnTheScreen)
{
    // A window at x -40 and 100 wide is saved at x 0 with width 300, while y 40 and height 300
    // already fit and stay.
    ThreeDExchange.windowX = -40;
    ThreeDExchange.windowWidth = 100;
    ASSERT_TRUE(SaveSetupParameters(false));

    ASSERT_TRUE(LoadSetupParameters());
    EXPECT_EQ(Value(SetupParameters.ThreeDWindowX), 0);
    EXPECT_EQ(Value(SetupParameters.ThreeDWindowWidth), 300);
    EXPECT_EQ(Value(SetupParameters.ThreeDWindowY), 40);
    EXPECT_EQ(Value(SetupParameters.ThreeDWindowHeight), 300);
}

struct CentreCase {
    const char* name;
    int32_t index;
    int sample;       // the sample at the ring's end
    bool sampleEmpty;
    bool takesCentre;
};

TEST_F(SetupSaveTest, TheChartCentreGoesOnlyIntoAnEmptySample)
{
    // The sample before TrackIndex (sample 0 for index 0 here, sample 4 for index 5) takes the map
    // view's centre only when its latitude is 0. chartY is set to 0 in every case, so a zero chart
    // position alone does not make a sample take the centre.
    MapView view;
    view.centre = {-123456, 654321};
    // The save reads the centre through this global view pointer.
    MainMapView = &view;
    const CentreCase cases[] = {
        {"finished track", 0, 0, true, true},
        {"wrapped ring", 0, 0, false, false},
        {"open track end", 5, 4, true, true},
        {"real sample on the equator line", 5, 4, false, false},
    };
    for (const CentreCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetupParameters = SetupParametersRecord{};
        SetupParameters.TrackIndex = c.index;
        TrackSample& sample = SetupParameters.TrackRing[std::size_t(c.sample)];
        SetSample(sample, c.sample, c.sampleEmpty);
        sample.chartY = 0;
        const TrackSample before = sample;

        ASSERT_TRUE(SaveSetupParameters(false));
        const std::vector<char> bytes = savedBytes();
        int32_t x, y;
        // Chart X and Y lie at 16 and 20 within each 36-byte sample of the saved file.
        std::memcpy(&x, bytes.data() + c.sample * 36 + 16, 4);
        std::memcpy(&y, bytes.data() + c.sample * 36 + 20, 4);
        if (c.takesCentre) {
            EXPECT_EQ(x, view.centre.x);
            EXPECT_EQ(y, view.centre.y);
        } else {
            EXPECT_EQ(x, Value(before.chartX));
            EXPECT_EQ(y, Value(before.chartY));
        }
    }
}

TEST_F(SetupSaveTest, ASaveCutShortLeavesThePreviousFileWhole)
{
    const SetupImage previous = ValidImage();
    previous.writeTo(folder / "dta.res");
    SetupParameters.Length = 77;

    // A file size limit stops the write part way, as a full disk would.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The soft limit drops to 4096 bytes while the hard maximum stays. Ignoring SIGXFSZ makes the
    // write past the limit fail with an error instead of ending the test process.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit small{4096, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = SaveSetupParameters(false);
    // The limit and the handler are restored right after the save, so later file writes are not
    // cut off.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    // The old file is left whole, and no temporary file remains.
    EXPECT_EQ(savedBytes(), previous.bytes());
    EXPECT_FALSE(std::filesystem::exists(folder / "dta.res.tmp"));
}

TEST_F(SetupSaveTest, ATemporaryFileLeftByACrashIsNeitherReadNorInTheWay)
{
    const SetupImage previous = ValidImage();
    previous.writeTo(folder / "dta.res");
    // A leftover temporary file with Length 99 is not read: 30 comes from the real file. The save
    // then replaces it with a full-size file and leaves no temporary one behind.
    SetupImage truncated = SetupImage().at<int16_t>(18190, 99);
    truncated.resize(18200);
    truncated.writeTo(folder / "dta.res.tmp");

    ASSERT_TRUE(LoadAsAtStartup());
    EXPECT_EQ(Value(SetupParameters.Length), 30);
    EXPECT_TRUE(SaveSetupParameters(false));
    EXPECT_EQ(savedBytes().size(), SetupImage::Size);
    EXPECT_FALSE(std::filesystem::exists(folder / "dta.res.tmp"));
}

TEST_F(SetupSaveTest, TheFileGoesToTheProgramFolderWhateverTheWorkingFolder)
{
    const std::filesystem::path elsewhere = folder / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    // With the working folder moved, the save must still write beside the program, leave the
    // working folder as it was and create nothing in it.
    std::filesystem::current_path(elsewhere);

    EXPECT_TRUE(SaveSetupParameters(false));
    EXPECT_EQ(std::filesystem::current_path(), elsewhere);
    EXPECT_EQ(savedBytes().size(), SetupImage::Size);
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

TEST_F(SetupSaveTest, AFailedSaveStillRestoresTheColoursWhenAsked)
{
    int restored = 0;
    RestoreSystemColours = [&restored] { ++restored; };
    // A directory named like the temporary file makes both saves fail. Only the call passed true
    // restores the colours, so the count is 1.
    std::filesystem::create_directory(folder / "dta.res.tmp");

    EXPECT_FALSE(SaveSetupParameters(true));
    EXPECT_FALSE(SaveSetupParameters(false));
    RestoreSystemColours = nullptr;

    EXPECT_EQ(restored, 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "dta.res"));
}

}  // namespace
