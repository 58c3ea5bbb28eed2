/*
 * Checks how ReadStartupIni fills the shared data paths, sharing flags, depth tile resolution and
 * outside-program commands from Startup.ini in the test's program folder. One test has no file at
 * all, one overrides some keys and leaves others out, and one gives a resolution that is not
 * accepted. Missing keys keep the defaults, and unknown resolutions fall back to them as well.
 */
#include "AppTestSupport.h"

#include "app/program/StartupIni.h"
#include "frame/SharedTables.h"
#include "sensors/OwnShipState.h"

using StartupIniTest = AppTest;

TEST_F(StartupIniTest, MissingFileGivesDefaultFoldersUnderTheProgramFolder)
{
    // No Startup.ini has been written, so every value comes from the defaults.
    ReadStartupIni(folder);
    // Listed in DataPaths index order: the main Data folder, sets A to F, then Replay, Log and
    // Screens.
    const char* expected[DataPathCount] = {"Data",   "Data_A", "Data_B", "Data_C", "Data_D",
                                           "Data_E", "Data_F", "Replay", "Log",    "Screens"};
    for (int i = 0; i < DataPathCount; ++i)
        EXPECT_EQ(DataPaths[i], folder / expected[i]) << i;
    EXPECT_FALSE(ShareData[0]);
    EXPECT_FALSE(ShareReplay);
    EXPECT_FALSE(ReplaySlave);
    EXPECT_EQ(OwnShip.depthTileResolution, 512000);
    EXPECT_EQ(OutsideProgramCommands.threeDGenerator, "Korvane");
    EXPECT_EQ(OutsideProgramCommands.powerOff, "systemctl poweroff");
}

TEST_F(StartupIniTest, PresentKeysOverrideAndAnEmptyValueGivesAnEmptyPath)
{
    const std::string longPath = "/srv/" + std::string(150, 'x');
    // Uses CRLF line endings and a lower-case key. A value of 7 counts as true, ShareDataC sets
    // index 2, and an empty value clears a path or command instead of keeping the default.
    writeFile("Startup.ini",
              "[paths]\r\nDATAB=/mnt/shared/b\r\nLog=\r\nReplay=" + longPath +
                  "\r\n[Control]\r\nShareDataC=1\r\nsharereplay=7\r\nReplaySlave=0\r\n"
                  "DepthTileResolution=256000\r\n[Programs]\r\nThreeDGenerator=\r\nPowerOff=\r\n");
    ReadStartupIni(folder);
    EXPECT_EQ(DataPaths[DataPathSetA + 1], "/mnt/shared/b");
    EXPECT_EQ(DataPaths[DataPathLog], "");
    EXPECT_EQ(DataPaths[DataPathReplay], longPath);  // no length limit
    // A path key absent from the file keeps its default under the program folder.
    EXPECT_EQ(DataPaths[DataPathData], folder / "Data");
    EXPECT_TRUE(ShareData[2]);
    EXPECT_FALSE(ShareData[1]);
    EXPECT_TRUE(ShareReplay);
    EXPECT_FALSE(ReplaySlave);
    EXPECT_EQ(OwnShip.depthTileResolution, 256000);
    EXPECT_EQ(OutsideProgramCommands.threeDGenerator, "");
    EXPECT_EQ(OutsideProgramCommands.powerOff, "");
}

TEST_F(StartupIniTest, AnUnknownDepthTileResolutionFallsBackToTheDefault)
{
    // Plain LF endings. 1000 is not one of the accepted resolutions, so the 512000 default stays.
    writeFile("Startup.ini", "[Control]\nDepthTileResolution=1000\n");
    ReadStartupIni(folder);
    EXPECT_EQ(OwnShip.depthTileResolution, 512000);
}
