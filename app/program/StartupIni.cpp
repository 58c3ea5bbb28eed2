/*
 * Reads Startup.ini once from the program folder into globals. Each data path falls back to its
 * own folder under the program folder, and the share and replay switches fall back to off. The
 * depth-tile resolution is held to one of three accepted values, and each outside-program command
 * falls back to its OutsidePrograms member default.
 */
#include "app/program/StartupIni.h"

#include "frame/SharedTables.h"
#include "platform/system/IniFile.h"
#include "sensors/OwnShipState.h"

#include <array>

OutsidePrograms OutsideProgramCommands;

namespace {

struct PathKey {
    const char* key;
    const char* defaultFolder;
};

// Indexed like DataPaths: entry i gives the INI key and the default subfolder of path i. For
// example, key DataA defaults to programFolder/Data_A.
constexpr std::array<PathKey, DataPathCount> PathKeys{{
    {"Data", "Data"},
    {"DataA", "Data_A"},
    {"DataB", "Data_B"},
    {"DataC", "Data_C"},
    {"DataD", "Data_D"},
    {"DataE", "Data_E"},
    {"DataF", "Data_F"},
    {"Replay", "Replay"},
    {"Log", "Log"},
    {"Screens", "Screens"},
}};

// Only 128000, 256000 and 512000 pass through, so 300000, for example, becomes 512000.
int32_t DepthTileResolutionFrom(int32_t configured)
{
    switch (configured) {
    case 128000:
    case 256000:
    case 512000:
        return configured;
    default:
        return 512000;
    }
}

}  // namespace

void ReadStartupIni(const std::filesystem::path& programFolder)
{
    const platform::IniFile ini(programFolder / "Startup.ini");

    for (int i = 0; i < DataPathCount; ++i) {
        const std::string defaultPath = (programFolder / PathKeys[i].defaultFolder).string();
        DataPaths[i] = ini.readString("Paths", PathKeys[i].key, defaultPath);
    }

    // Letter i names the share switch of data set i, giving the keys ShareDataA to ShareDataF.
    const char* setLetters = "ABCDEF";
    for (int i = 0; i < 6; ++i)
        ShareData[i] = ini.readBool("Control", std::string("ShareData") + setLetters[i], false);
    ShareReplay = ini.readBool("Control", "ShareReplay", false);
    ReplaySlave = ini.readBool("Control", "ReplaySlave", false);
    OwnShip.depthTileResolution =
        DepthTileResolutionFrom(ini.readInteger("Control", "DepthTileResolution", 512000));

    // A default-built OutsidePrograms supplies the fallback for each key.
    const OutsidePrograms defaults;
    OutsideProgramCommands.threeDGenerator =
        ini.readString("Programs", "ThreeDGenerator", defaults.threeDGenerator);
    OutsideProgramCommands.threeDViewer =
        ini.readString("Programs", "ThreeDViewer", defaults.threeDViewer);
    OutsideProgramCommands.screenKeyboard =
        ini.readString("Programs", "ScreenKeyboard", defaults.screenKeyboard);
    OutsideProgramCommands.nameBaseViewer =
        ini.readString("Programs", "NameBaseViewer", defaults.nameBaseViewer);
    OutsideProgramCommands.powerOff = ini.readString("Programs", "PowerOff", defaults.powerOff);
}
