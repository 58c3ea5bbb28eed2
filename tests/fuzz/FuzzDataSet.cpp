/*
 * Gives the fuzz targets one user data set in the process's fuzz folder. The first OpenFuzzDataSet
 * call runs Prepare, which silences message boxes and failure reports, points ProgramFolder at the
 * fuzz folder, makes the data folders and wires the transfer and seabed hooks; later calls only
 * reopen the database. EmptyFuzzDataSet opens the data set on its first call only, and on every
 * call clears the object files.
 */
#include "FuzzDataSet.h"

#include "FuzzFiles.h"

#include "app/wiring/SeabedWiring.h"
#include "app/wiring/TransferWiring.h"
#include "frame/SharedTables.h"
#include "platform/system/MessageBox.h"
#include "sensors/OwnShipState.h"
#include "userdata/DatabaseReports.h"
#include "userdata/UserDatabase.h"

#include <cstdlib>
#include <filesystem>

namespace {

// Every box is closed on its first button, as a user who always confirms.
class SilentBoxes final : public platform::MessageBoxService {
public:
    platform::MsgAnswer show(const platform::MessageBoxRequest& request) override
    {
        return platform::DefaultAnswer(request.buttons);
    }
};

void Prepare()
{
    static SilentBoxes boxes;
    platform::InstallMessageBoxService(&boxes);
    InstallNumberedMessageHook([](const std::string&, int32_t, uint32_t) { return false; });
    InstallRecordFailureReporter([](const RecordFailure&) {});
    ProgramFolder = FuzzFolder();
    for (const auto& folder : {FuzzDataSetLocation().objectFolder, FuzzDataSetLocation().seabedFolder,
                               FuzzDataSetLocation().aisFolder, ProgramFolder / "Data", ProgramFolder / "Temp"})
        std::filesystem::create_directories(folder);
    OwnShip.depthTileResolution = 512000;
    WireTransferHooks();
    WireSeabedHooks();
}

}  // namespace

const UserDatabaseLocation& FuzzDataSetLocation()
{
    static const UserDatabaseLocation location{FuzzFolder() / "DataA", FuzzFolder() / "Data_A",
                                               FuzzFolder() / "Replay"};
    return location;
}

bool OpenFuzzDataSet()
{
    // The static's initializer runs Prepare exactly once, on the first call; the comma expression
    // turns its void result into a value.
    static const bool prepared = (Prepare(), true);
    (void)prepared;
    // Closing first makes every call reopen the database from its files on disk, as needed after a
    // target has replaced one of them.
    CloseUserDatabase();
    return OpenUserDatabaseQuietly(FuzzDataSetLocation());
}

void EmptyFuzzDataSet()
{
    static const bool opened = OpenFuzzDataSet();
    if (!opened)
        std::abort();
    ClearObjectFiles();
}
