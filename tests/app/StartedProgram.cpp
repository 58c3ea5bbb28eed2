/*
 * Starts and stops the program for tests. LayOutProgramFolder fills the folder before StartProgram
 * publishes the window as Form1 and runs one Timer2 tick at a fixed clock. Both timers are then
 * stopped, so only explicit tick calls drive the program. StopProgram undoes this in order: input
 * and output shut down, the window destroyed, then hooks, store, libraries, services, views and
 * engine released. The Com2 and GpsTime fixtures wrap this with a serial device path and clock
 * hooks, which their TearDowns remove afterwards.
 */
#include "StartedProgram.h"

#include "CheckoutPaths.h"

#include "app/program/ExternalLibraries.h"
#include "app/program/ShutdownIo.h"
#include "app/window/TForm1.h"
#include "app/window/TickClock.h"
#include "app/window/TickState.h"
#include "chart/ChartHooks.h"
#include "chart/ChartRedraw.h"
#include "chart/MapManager.h"
#include "chart/MapView.h"
#include "chart/TPositionDlg.h"
#include "frame/PortSettings.h"
#include "frame/SharedTables.h"
#include "platform/chartengine/ChartTestSupport.h"
#include "platform/system/RegistryStore.h"
#include "platform/system/SystemClock.h"
#include "radarweather/RadarManager.h"
#include "radarweather/WeatherManager.h"
#include "sensors/AisHooks.h"
#include "sensors/NmeaOutput.h"
#include "sensors/OutputTestSupport.h"
#include "sensors/SensorHooks.h"
#include "sensors/SetupSensorHooks.h"
#include "sensors/TSetupPort.h"
#include "sensors/TargetDialogHooks.h"
#include "userdata/ObjectDialogHooks.h"
#include "userdata/RouteHooks.h"
#include "userdata/SeabedHooks.h"
#include "userdata/SearchPatterns.h"
#include "userdata/TDbObj.h"
#include "userdata/TWpDlg.h"
#include "userdata/TransferHooks.h"
#include "userdata/UserDatabase.h"

#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <chrono>
#include <fstream>

namespace {

// Both paths are computed once, at static initialisation.
const std::filesystem::path OutsideLibraries = OutsideLibrariesDir();
const std::filesystem::path ShippedData = checkout::SourceDir() / "data";

}  // namespace

void LayOutProgramFolder(const std::filesystem::path& folder, const std::filesystem::path& engine,
                         const std::string& language)
{
    charttest::WriteRegistry(platform::DefaultRegistryStoreFile(folder), engine, false);
    // copy_file with default options fails if the target exists, so the folder must not already
    // hold these files.
    for (const auto& entry : std::filesystem::directory_iterator(OutsideLibraries / "complete"))
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
    for (const char* picture : {"symbols.bmp", "IdPic.bmp"})
        std::filesystem::copy_file(ShippedData / picture, folder / picture);
    // Names no program for the ThreeDGenerator entry.
    std::ofstream(folder / "Startup.ini") << "[Programs]\nThreeDGenerator=\n";
    std::ofstream(folder / "english.lng") << language;
}

std::unique_ptr<TForm1> StartProgram(QSize chartSize)
{
    auto form = std::make_unique<TForm1>();
    // Form1 is set before the tick, so code reached from the tick through the global finds this
    // window.
    Form1 = form.get();
    RunFirstTick(*form, chartSize);
    return form;
}

void RunFirstTick(TForm1& form, QSize chartSize)
{
    // The offset adds 12 h 30 min to the base, which gives half past twelve, so no hourly work
    // falls due.
    SetTickClock([] { return platform::ClockTime(std::chrono::seconds(1796860800 + 12 * 3600 + 30 * 60)); });
    AppRunning = true;
    form.Timer2Timer();
    // The start-up lets a GPS date set the machine clock; a test's recorded dates must never
    // reach the clock of the test machine, also when the tests run as root.
    platform::AllowMachineClockSetting(false);
    // With both timers stopped, ticks happen only when a test calls Timer1Timer or Timer2Timer
    // itself.
    form.Timer1->stop();
    form.Timer2->stop();
    // The start-up gave the chart the screen's size; a test's smaller chart is drawn anew.
    if (chartSize.isValid() && StartupDone) {
        form.CM93->resize(chartSize);
        RedrawChart(form, true);
    }
}

void EmptyHookTables()
{
    ChartHook = {};
    PositionDialogHook = {};
    SensorHook = {};
    AisHook = {};
    TargetDialogHook = {};
    SetupPortHook = {};
    SetupSensorHook = {};
    ComOutHook = {};
    RouteHook = {};
    RouteDialogHook = {};
    SearchPatternHook = {};
    ObjectDialogHook = {};
    ObjectListHook = {};
    SeabedHook = {};
    TransferHook = {};
}

void StopProgram(std::unique_ptr<TForm1>& form)
{
    // As the program ends: the input and output first, then the window.
    ShutdownIo();
    form.reset();
    Form1 = nullptr;
    ReleaseStartedServices();
}

void ReleaseStartedServices()
{
    // Each pointer is set to null after its delete, so a second call deletes null pointers, which
    // does nothing.
    EmptyHookTables();
    CloseUserDatabase();
    UnbindExternalLibraries();
    delete WeatherService;
    delete RadarService;
    delete MiniMapView;
    delete MainMapView;
    delete ChartEngine;
    WeatherService = nullptr;
    RadarService = nullptr;
    MiniMapView = MainMapView = nullptr;
    ChartEngine = nullptr;
    // An empty function clears the fixed clock that RunFirstTick set.
    SetTickClock({});
    platform::ResetClockCorrection();
    ResetTickState();
}

void Com2ProgramTest::startWithCom2(const std::string& mainIni)
{
    ResetSensorSide();
    ResetOutputSide();
    ResetTickState();
    // COM2's device becomes the pseudo-terminal before the start-up opens its ports.
    platform::SetSerialDevicePath(1, gps.path());
    LayOutProgramFolder(folder, engine(), "");
    // Written after the folder layout and before the start, so the start-up reads it.
    writeFile("VarnikV3.ini", mainIni);
    form = StartProgram(QSize(400, 300));
    ASSERT_TRUE(StartupDone);
}

void Com2ProgramTest::TearDown()
{
    // form is null if startWithCom2 never reached StartProgram.
    if (form)
        StopProgram(form);
    // The empty path undoes the path set in startWithCom2.
    platform::SetSerialDevicePath(1, "");
    WritePortSettings(PortSettings{});
    ResetOutputSide();
    ResetSensorSide();
    HarbourProgramTest::TearDown();
}

void GpsTimeProgramTest::SetUp()
{
    Com2ProgramTest::SetUp();
    // Any attempt to set the machine clock fails with EPERM, and every clock report is dropped.
    platform::InstallMachineClockSetter([](platform::ClockTime) { return EPERM; });
    platform::InstallClockReporter([](const std::string&) {});
}

void GpsTimeProgramTest::TearDown()
{
    // The program is stopped while the refusing setter is still installed; only then are the hooks
    // removed.
    Com2ProgramTest::TearDown();
    platform::InstallMachineClockSetter(nullptr);
    platform::InstallClockReporter(nullptr);
    platform::ResetClockCorrection();
}
