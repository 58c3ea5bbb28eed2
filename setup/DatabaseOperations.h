#pragma once
// The chart database operations of the set-up program over the engine's database manager. Each
// returns a result: 0 success; 2 nothing on the medium to install; 3 the medium cannot be read;
// 4 no such database; 5 the store cannot be written; 6 the list of databases cannot be written;
// 7 the list cannot be read; 1 any other failure. After a success the installed list is read
// again and User.ini rewritten.

#include "setup/SetupState.h"

#include "platform/chartengine/EngineStatus.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

inline constexpr char kUserIniFileName[] = "User.ini";
inline constexpr char kUserIniSection[] = "Cmap DB";

// The result of a manager status, for an operation that knows the results in known (0 and 1
// always).
int ResultOfStatus(chartengine::HResult status, std::initializer_list<int> known = {2, 3, 4, 5, 6, 7});

// What the manager found on a chosen medium. Finding it reads every S-57 file there but touches
// no SetupState, so it runs on a worker thread while the windows go on.
struct MediumFinding {
    std::filesystem::path path;             // where the database was found, else the folder chosen
    std::string name;                       // empty when no database was found
    int32_t version = 0;
    std::vector<std::string> skippedFiles;  // the files an installation would leave out, and why
};

// The database of folder; while none is found, each entry of folder (folders and files, in name
// order) is tried as the medium until one holds a database. Without a database anywhere, the
// skipped files of every place tried. stop ends the reading at the next file, with what was
// found so far.
MediumFinding FindMediumDatabase(const chartengine::DatabaseManager* manager, const std::filesystem::path& folder,
                                 const std::atomic<bool>& stop);

void EnumInstalledDatabases(SetupState& state);
// The medium fields of state from what was found on it, compared with the installed list.
void IdentifyCdDatabase(SetupState& state, const MediumFinding& found);
// The medium's state and index against the installed list as it is now (after a change).
void CompareMediumDatabase(SetupState& state);
int InstallDatabase(SetupState& state);
int UpdateDatabase(SetupState& state);
int RemoveDatabase(SetupState& state, int32_t index);
int SetDefaultDatabase(SetupState& state, int32_t index);
// Rewrites section "Cmap DB" of User.ini: name = version for each database, and DEFAULT =
// "name(version)" of the default one; false when the file could not be written.
bool WriteDatabaseIni(const SetupState& state);
