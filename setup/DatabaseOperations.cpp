/*
 * Carries out the set-up program's chart database operations on SetupState through the engine's
 * database manager, and turns the manager's statuses into the numbered results.
 * EnumInstalledDatabases rebuilds the installed list, defaultIndex, worldPresent and mapsInstalled
 * from the manager. FindMediumDatabase reads a medium without touching the state;
 * IdentifyCdDatabase then copies the finding in and compares it with the list. Install, update,
 * remove and set-default each check the manager, call it, and on a result of 0 enumerate again and
 * rewrite User.ini, so the list and the file follow every successful change.
 */
#include "setup/DatabaseOperations.h"

#include "platform/system/IniFile.h"

#include <algorithm>

namespace {

constexpr char kWorldDatabaseName[] = "World";

bool IndexInList(const SetupState& state, int32_t index)
{
    // Fails for -1, the index of a medium that is not installed, and for any index past the list
    // as it was last read.
    return index >= 0 && index < static_cast<int32_t>(state.installed.size());
}

// Reads the list again and rewrites User.ini after a successful change.
int AfterChange(SetupState& state, int result)
{
    // Only a success reads the list again; after a failure the list and User.ini stay as they
    // were, and the result passes through unchanged.
    if (result == 0) {
        EnumInstalledDatabases(state);
        WriteDatabaseIni(state);
    }
    return result;
}

}  // namespace

int ResultOfStatus(chartengine::HResult status, std::initializer_list<int> known)
{
    // kOk gives 0, each status in the switch gives its number and any other status gives 1. A
    // number the caller does not list in known also becomes 1: RemoveDatabase passes {4, 6, 7}, so
    // a status that maps to 2 is reported as 1.
    if (status == chartengine::kOk)
        return 0;
    int result = 1;
    switch (static_cast<uint32_t>(status)) {
    case 0xE0000009u: result = 2; break;
    case 0xE0000001u: result = 3; break;
    case 0xE0000002u: result = 4; break;
    case 0xE0000003u: result = 5; break;
    case 0xE0000006u: result = 6; break;
    case 0xE0000008u: result = 7; break;
    default: break;
    }
    return std::find(known.begin(), known.end(), result) != known.end() ? result : 1;
}

void EnumInstalledDatabases(SetupState& state)
{
    // Without a manager the previous list and flags stay as they were.
    if (!state.manager)
        return;
    state.installed.clear();
    state.worldPresent = 0;
    // Starts at 0, so the loop runs only as far as Count reports.
    int32_t count = 0;
    state.manager->Count(&count);
    int32_t defaultIndex = -1;
    // When CurrentIndex fails, defaultIndex stays -1 and no entry is marked default.
    if (chartengine::Failed(state.manager->CurrentIndex(&defaultIndex)))
        defaultIndex = -1;
    state.defaultIndex = defaultIndex;
    for (int32_t i = 0; i < count; ++i) {
        InstalledDatabase entry;
        if (chartengine::Failed(state.manager->Name(i, &entry.name)))
            entry.name.clear();
        state.manager->Version(i, &entry.version);
        entry.isDefault = i == defaultIndex ? 1 : 0;
        if (entry.name == kWorldDatabaseName)
            state.worldPresent = 1;
        state.installed.push_back(std::move(entry));
    }
    // Counts nameless entries too.
    state.mapsInstalled = state.installed.empty() ? 0 : 1;
}

MediumFinding FindMediumDatabase(const chartengine::DatabaseManager* manager, const std::filesystem::path& folder,
                                 const std::atomic<bool>& stop)
{
    // An empty name is the only sign of no database: a failed identification clears it, while
    // found.skippedFiles is kept either way. Without a manager the name stays empty.
    const auto identify = [&](const std::filesystem::path& path) {
        MediumFinding found;
        found.path = path;
        if (manager && chartengine::Failed(manager->Identify(path, &found.name, &found.version, &found.skippedFiles, &stop)))
            found.name.clear();
        return found;
    };
    MediumFinding found = identify(folder);
    if (!found.name.empty())
        return found;
    // The folder itself holds no database, so its entries are tried in sorted path order. A folder
    // that cannot be listed sets error, and the empty list returns the folder's own finding.
    std::vector<std::filesystem::path> entries;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        entries.push_back(entry.path());
    std::sort(entries.begin(), entries.end());
    for (const std::filesystem::path& entry : entries) {
        // Stop is checked before each entry; found still carries the skipped files gathered so
        // far.
        if (stop)
            break;
        MediumFinding inEntry = identify(entry);
        if (!inEntry.name.empty())
            return inEntry;
        // The returned path stays the chosen folder while the skipped files of every entry tried
        // pile up.
        found.skippedFiles.insert(found.skippedFiles.end(), inEntry.skippedFiles.begin(), inEntry.skippedFiles.end());
    }
    return found;
}

void IdentifyCdDatabase(SetupState& state, const MediumFinding& found)
{
    state.mediumPath = found.path;
    state.mediumSkippedFiles = found.skippedFiles;
    state.mediumDatabaseName = found.name;
    // Version and found flag are zeroed with the name, so a comparison never sees a version of a
    // medium without a database.
    state.mediumDatabaseVersion = found.name.empty() ? 0 : found.version;
    state.mediumFound = found.name.empty() ? 0 : 1;
    CompareMediumDatabase(state);
}

void CompareMediumDatabase(SetupState& state)
{
    // The first installed entry with the medium's name decides. For example, installed version 5
    // and medium version 7 give kMediumNewer; installed 7 and medium 5 give kMediumOlder. With no
    // match the state stays kMediumNotInstalled and the index stays -1.
    state.mediumIndex = -1;
    if (!state.mediumFound) {
        state.mediumState = kMediumNoDatabase;
        return;
    }
    state.mediumState = kMediumNotInstalled;
    for (size_t i = 0; i < state.installed.size(); ++i) {
        const InstalledDatabase& entry = state.installed[i];
        if (entry.name.empty() || entry.name != state.mediumDatabaseName)
            continue;
        state.mediumIndex = static_cast<int32_t>(i);
        state.mediumState = entry.version == state.mediumDatabaseVersion ? kMediumSameVersion
                            : entry.version > state.mediumDatabaseVersion ? kMediumOlder
                                                                          : kMediumNewer;
        break;
    }
}

int InstallDatabase(SetupState& state)
{
    if (!state.manager)
        return 1;
    // When the list was empty before, the new database is made current with SetCurrent(0).
    const bool first = state.installed.empty();
    std::string name;
    chartengine::InstallReport report;
    int result = ResultOfStatus(state.manager->InstallFromMedium(state.mediumPath, &name, &report));
    // The report is kept even on failure, so the window can list what was skipped.
    state.skippedFiles = report.messages;
    state.cellWarnings = report.warnings;
    if (result == 0 && first)
        result = ResultOfStatus(state.manager->SetCurrent(0));
    return AfterChange(state, result);
}

int UpdateDatabase(SetupState& state)
{
    // Only a medium whose database is installed can be updated.
    if (!state.manager || !IndexInList(state, state.mediumIndex))
        return 1;
    std::string name;
    chartengine::InstallReport report;
    int result = ResultOfStatus(state.manager->InstallFromMedium(state.mediumPath, &name, &report));
    state.skippedFiles = report.messages;
    state.cellWarnings = report.warnings;
    if (result == 0)
        result = ResultOfStatus(state.manager->Update(name));
    return AfterChange(state, result);
}

int RemoveDatabase(SetupState& state, int32_t index)
{
    if (!state.manager || !IndexInList(state, index))
        return 1;
    return AfterChange(state, ResultOfStatus(state.manager->Remove(index), {4, 6, 7}));
}

int SetDefaultDatabase(SetupState& state, int32_t index)
{
    if (!state.manager || !IndexInList(state, index))
        return 1;
    return AfterChange(state, ResultOfStatus(state.manager->SetCurrent(index), {4, 7}));
}

bool WriteDatabaseIni(const SetupState& state)
{
    platform::IniFile file(state.setupFolder / kUserIniFileName);
    // Every key of the section is erased first, so removed databases leave the file; other
    // sections stay. For example, the default database World at version 3 gives World = 3 and
    // DEFAULT = World(3).
    for (const std::string& key : file.keys(kUserIniSection))
        file.eraseKey(kUserIniSection, key);
    for (const InstalledDatabase& entry : state.installed) {
        if (entry.name.empty())
            continue;
        file.writeInteger(kUserIniSection, entry.name, entry.version);
        if (entry.isDefault)
            file.writeString(kUserIniSection, "DEFAULT", entry.name + "(" + std::to_string(entry.version) + ")");
    }
    return file.save();
}
