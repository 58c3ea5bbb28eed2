/*
 * Runs the first start-up step. It takes the current directory as the program folder, reads
 * Startup.ini, makes the data folders, resets the shared tables and sensor values, starts the 3D
 * generator and binds the external libraries. It warns when the generator started but the 3D
 * library could not be bound. ReadMonitors places the 3D window with ThreeDWindowOnSecondMonitor
 * only when exactly two screens exist.
 */
#include "app/start/Startup.h"

#include "app/program/ChildPrograms.h"
#include "app/program/ExternalLibraries.h"
#include "app/program/LngMessage.h"
#include "app/program/StartupIni.h"
#include "app/program/WarningBox.h"
#include "app/window/DisabledPictures.h"
#include "app/window/SystemColours.h"
#include "frame/SharedTables.h"
#include "platform/system/MessageBox.h"
#include "sensors/OwnShipState.h"
#include "sensors/TargetTable.h"
#include "userdata/DatabaseReports.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int MinimumWindowSide = 100;

// Empty data paths are skipped, and failures to create a folder are ignored.
void MakeFolders()
{
    std::error_code ignored;
    for (const auto& path : DataPaths)
        if (!path.empty())
            std::filesystem::create_directories(path, ignored);
    std::filesystem::create_directories(ProgramFolder / "Temp", ignored);
    std::filesystem::create_directories(ProgramFolder / "Info", ignored);
}

void ReadMonitors()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Only exactly two screens count as a dual set-up; one screen or three or more do not.
    DualMonitor = screens.size() == 2;
    ScreenWidth = primary ? primary->geometry().width() : 0;
    ScreenHeight = primary ? primary->geometry().height() : 0;
    if (DualMonitor) {
        const QRect v = primary->virtualGeometry();
        const WindowPlace place = ThreeDWindowOnSecondMonitor(v.x(), v.y(), v.width(), v.height(),
                                                              ScreenWidth, ScreenHeight);
        ThreeDExchange.windowX = place.x;
        ThreeDExchange.windowY = place.y;
        ThreeDExchange.windowWidth = place.width;
        ThreeDExchange.windowHeight = place.height;
    }
}

void FillDayColours()
{
    UserColourTable = {0, 0x0000FF, 0xFF0000, 0x00C000, 0x00F0FF, 0xFF00FF, 0x000000, 0x00B0FF};
}

}  // namespace

WindowPlace ThreeDWindowOnSecondMonitor(int vx, int vy, int vw, int vh, int w, int h)
{
    WindowPlace p{};
    // The branch follows where the second monitor lies: left of the primary (negative x), above it
    // (negative y), right of it (the virtual width over 1.5 primaries), or else below it. For
    // example, vx = -1280, vw = 3200 and w = 1920 give x = -1279 and width 1273; because 3840 >
    // 3200, height = int(1273 × 0.748502994) = 952.
    if (vx < 0) {
        p = {vx + 1, 0, -vx - 7, 0};
        p.height = 2 * w > vw ? int(p.width * 0.748502994) : vh - 7;
    } else if (vy < 0) {
        p = {1, vy + 1, 0, -vy - 7};
        p.width = 2 * h > vh ? int(p.height * 1.336) : vw - 7;
    } else if (vw > 1.5 * w) {
        p = {w, 0, vw - w - 7, 0};
        p.height = 2 * w > vw ? int(p.width * 0.748502994) : vh - 7;
    } else {
        p = {0, h, 0, vh - h - 7};
        p.width = 2 * h > vh ? int(p.height * 1.336) : vw - 7;
    }
    // A second monitor only a few pixels wide would give no usable window.
    p.width = std::max(p.width, MinimumWindowSide);
    p.height = std::max(p.height, MinimumWindowSide);
    return p;
}

void StartupInit()
{
    // Every relative path hangs from the current working directory, not from the executable's
    // location.
    ProgramFolder = std::filesystem::current_path();
    InstallNumberedMessageHook(ShowLngMessage);
    ReadStartupIni(ProgramFolder);
    MakeFolders();

    ClockTime = std::make_unique<ClockRecord>();
    DialogValueTable.fill(0);
    ReadMonitors();

    ThreeDGenerator.start(OutsideProgramCommands.threeDGenerator);
    // Every ship-and-centre slot starts at -1.
    std::fill(std::begin(ThreeDExchange.shipAndCentre), std::end(ThreeDExchange.shipAndCentre), -1);

    FillDayColours();
    ResetOwnShipSensorValues();
    PointTriples[0][0].y = PointTriples[0][1].y = PointTriples[0][2].y = 0;
    MarkAllTargetsFree();

    const bool threeDBound = BindExternalLibraries(ProgramFolder);
    // The warning shows only when the generator was started and the libraries did not bind.
    if (!threeDBound && ThreeDGenerator.isStarted())
        ShowWarning("Halvmark library missing", "No 2D/3D");
    // Window transparency, which the radar overlay needs, is always there with Qt.
    RadarAvailable = true;
    WeatherAvailable = true;
    UseDisabledPictureStyle();
    SaveSystemColours();
}

