/*
 * Checks the start-up steps outside the window setup: binding the outside libraries from a test
 * folder, placing the 3D window on a second monitor, what StartupInit prepares, starting and
 * ending the 3D generator, and the chart engine's failure path. TearDown unbinds the libraries and
 * clears ThreeDExchange so that one test's bindings and exchange values do not carry into the
 * next. TestEntry loads a library of the complete set again to call its test-only entries and read
 * back what the bound entries did.
 */
#include "AppTestSupport.h"

#include "app/panels/ChartEngine.h"
#include "app/program/ChildPrograms.h"
#include "app/program/ExternalLibraries.h"
#include "app/start/Startup.h"
#include "app/window/TForm1.h"
#include "chart/MapManager.h"
#include "chart/MapView.h"
#include "frame/PhaseCounters.h"
#include "frame/SharedTables.h"
#include "sensors/TargetTable.h"

#include <QTimer>

namespace {

// The folder holds the library sets the tests use, complete and incomplete.
const std::filesystem::path OutsideLibraries = OutsideLibrariesDir();

class StartupTest : public AppTest {
protected:
    void TearDown() override
    {
        UnbindExternalLibraries();
        ThreeDExchange = {};
        AppTest::TearDown();
    }

    // Copies every file of a set into the test folder, where StartupInit looks for them.
    void copyOutsideLibraries(const std::string& set)
    {
        for (const auto& entry : std::filesystem::directory_iterator(OutsideLibraries / set))
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
    }
};

template <typename Fn>
Fn TestEntry(const std::string& library, const char* name)
{
    // Static, so the library stays loaded after the return and the function pointer handed back
    // stays valid.
    static platform::SharedLibrary probe;
    probe.load(OutsideLibraries / "complete", library);
    return probe.entry<Fn>(name);
}

}  // namespace

TEST_F(StartupTest, CompleteLibrariesAreBoundWhole)
{
    EXPECT_TRUE(BindExternalLibraries(OutsideLibraries / "complete"));

    // Binding succeeds even though the optional TPutActive is absent.
    const ExternalEntries& e = ExternalEntryTable;
    EXPECT_NE(e.BLPutRx, nullptr);
    EXPECT_TRUE(NameBaseAvailable);
    EXPECT_EQ(e.TPutActive, nullptr);  // optional, and absent from this library
    EXPECT_EQ(TestEntry<int32_t (*)()>("Vestrin.DLL", "test_wpos_b")(), 18);
    EXPECT_TRUE(ThreeDAvailable);
    EXPECT_NE(e.tGetStatC, nullptr);
    EXPECT_EQ(ThreeDExchange.chartWidth, 800);
    EXPECT_EQ(ThreeDExchange.clipHeight, 600000);
    EXPECT_EQ(ThreeDExchange.viewerFlag, 1);

    // A call through the bound entry, counted by the library's own test_received.
    e.BLPutRx(1, "x", 125);
    EXPECT_EQ(TestEntry<int32_t (*)()>("Brolund.DLL", "test_received")(), 1);
}

TEST_F(StartupTest, ALibraryMissingAnEntryOrMissingAltogetherStaysUnbound)
{
    // The incomplete set fails as a whole and leaves each entry null, including those of libraries
    // that are present but lack one entry.
    EXPECT_FALSE(BindExternalLibraries(OutsideLibraries / "incomplete"));
    const ExternalEntries& e = ExternalEntryTable;
    EXPECT_EQ(e.BLPutRx, nullptr);  // no such library in that folder
    EXPECT_EQ(e.TPutLimit, nullptr);
    EXPECT_EQ(e.TGetActive, nullptr);
    EXPECT_FALSE(NameBaseAvailable);
    EXPECT_EQ(e.tPutRec, nullptr);
    EXPECT_EQ(e.tPutStatA, nullptr);
    EXPECT_FALSE(ThreeDAvailable);
    EXPECT_EQ(ThreeDExchange.viewerFlag, 0);
}

TEST(ThreeDWindowPlace, TheWindowFillsTheSecondMonitorWhereverItLies)
{
    // vx, vy, vw and vh describe the whole desktop, and w and h the main screen. In the first case
    // the window starts one pixel in from -1280 and is 1280 - 7 by 1024 - 7. In the sliver case
    // the fallback is 100 by 100.
    const struct {
        const char* where;
        int vx, vy, vw, vh, w, h;
        WindowPlace expected;
    } cases[] = {
        {"left, same size", -1280, 0, 2560, 1024, 1280, 1024, {-1279, 0, 1273, 1017}},
        {"left, smaller", -1024, 0, 2304, 1024, 1280, 1024, {-1023, 0, 1017, 761}},
        {"above", 0, -1024, 1280, 2048, 1280, 1024, {1, -1023, 1273, 1017}},
        {"right", 0, 0, 2560, 1024, 1280, 1024, {1280, 0, 1273, 1017}},
        {"below", 0, 0, 1280, 2048, 1280, 1024, {0, 1024, 1273, 1017}},
        {"left, only a sliver", -3, 0, 1283, 1024, 1280, 1024, {-2, 0, 100, 100}},
    };
    for (const auto& c : cases) {
        const WindowPlace p = ThreeDWindowOnSecondMonitor(c.vx, c.vy, c.vw, c.vh, c.w, c.h);
        EXPECT_EQ(p.x, c.expected.x) << c.where;
        EXPECT_EQ(p.y, c.expected.y) << c.where;
        EXPECT_EQ(p.width, c.expected.width) << c.where;
        EXPECT_EQ(p.height, c.expected.height) << c.where;
    }
}

TEST_F(StartupTest, StartupInitPreparesFoldersTablesAndTheClock)
{
    // A value StartupInit must reset to -1.
    TargetTable[5].id = 1234;
    // A relative Log path is created under the program folder; an empty ThreeDGenerator means no
    // generator is started.
    writeFile("Startup.ini", "[Paths]\nLog=logs/here\n[Programs]\nThreeDGenerator=\n");
    StartupInit();

    EXPECT_EQ(ProgramFolder, folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Data_C"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "logs/here"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Temp"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Info"));
    EXPECT_NE(ClockTime, nullptr);
    EXPECT_EQ(int32_t{TargetTable[5].id}, -1);  // packed fields are read by value
    EXPECT_EQ(int32_t{TargetTable[TargetCount].id}, -1);
    EXPECT_EQ(ThreeDExchange.shipAndCentre[0], -1);
    EXPECT_EQ(UserColourTable[1], 0x0000FFu);  // red as 0x00BBGGRR
    EXPECT_EQ(UserColourTable[7], 0x00B0FFu);  // orange
    EXPECT_GT(ScreenWidth, 0);
    EXPECT_TRUE(boxes.shown.empty());  // no 3D generator configured: no complaint about 3D
}

TEST_F(StartupTest, TheThreeDGeneratorIsStartedAndEndedAtShutDown)
{
    copyOutsideLibraries("complete");
    // A command that keeps running, so isRunning can be checked before EndChildPrograms ends it.
    writeFile("Startup.ini", "[Programs]\nThreeDGenerator=sleep 30\n");
    StartupInit();
    ASSERT_TRUE(ThreeDGenerator.isRunning());
    EXPECT_TRUE(ThreeDAvailable);

    EndChildPrograms();
    EXPECT_FALSE(ThreeDGenerator.isRunning());
}

TEST_F(StartupTest, AThreeDGeneratorWithoutItsLibraryIsReported)
{
    // The libraries are not copied here, so the generator runs without its library.
    writeFile("Startup.ini", "[Programs]\nThreeDGenerator=sleep 30\n");
    StartupInit();

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "No 2D/3D");
    EXPECT_EQ(boxes.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_FALSE(ThreeDAvailable);
    // Ends the generator so the process does not outlive the test.
    ThreeDGenerator.endAfter(0);
}

TEST_F(StartupTest, WithoutAChartEngineTheStartStopsWithTheFatalChartMessage)
{
    TForm1 form;
    // Form1 points at the local form only during the call.
    Form1 = &form;
    StartChartEngine(form, "");
    Form1 = nullptr;

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "C-Map");
    EXPECT_EQ(boxes.shown[0].text, "Error:4");
    EXPECT_TRUE(StartupAbort);
    EXPECT_EQ(programEndRequests, 1);
    // The engine object exists even though it failed, and no main view was made; the test deletes
    // the engine itself.
    EXPECT_NE(ChartEngine, nullptr);
    EXPECT_EQ(MainMapView, nullptr);
    EXPECT_FALSE(form.Timer2->isActive());
    delete ChartEngine;
    ChartEngine = nullptr;
}

TEST_F(StartupTest, NoTickReachesTheEngineWhileItsRestartShowsABox)
{
    struct TickDuringBox : platform::MessageBoxService {
        platform::MsgAnswer show(const platform::MessageBoxRequest&) override
        {
            // Records the restart flag at each box shown during StartChartEngine.
            restartFlagSeen.push_back(ChartRestartInProgress);
            return platform::MsgAnswer::Ok;
        }
        std::vector<bool> restartFlagSeen;
    } service;
    platform::InstallMessageBoxService(&service);
    TForm1 form;
    StartChartEngine(form, "database changed");

    // The restart notice and the fatal engine message both came while the restart ran.
    EXPECT_EQ(service.restartFlagSeen, (std::vector<bool>{true, true}));
    EXPECT_FALSE(ChartRestartInProgress);
    delete ChartEngine;
    ChartEngine = nullptr;
}

// iThreadTimers1Timer2 steps PhaseCounters[0] and [8] only while AppRunning is set.
TEST_F(StartupTest, ThePhaseCountersStepOnlyWhileTheProgramRuns)
{
    TForm1 form;
    PhaseCounters.fill(0);
    AppRunning = false;
    form.iThreadTimers1Timer2(form.iThreadTimers1);
    EXPECT_EQ(PhaseCounters[0], 0);
    AppRunning = true;
    form.iThreadTimers1Timer2(form.iThreadTimers1);
    EXPECT_EQ(PhaseCounters[0], 1);
    EXPECT_EQ(PhaseCounters[8], 1);
}
