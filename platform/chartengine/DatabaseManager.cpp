/*
 * Keeps the list of installed chart databases in an INI file in the engine's folder, and builds,
 * lists and removes their stores. Every query reads the list afresh, and every change rewrites and
 * saves it. BuildStore first builds a store in a free folder, ListStore then lists it, and only
 * after that is the folder it replaces removed. A store that InstallFromMedium prepares for an
 * installed database waits in prepared_ until Update lists it, DropPrepared discards it, or the
 * destructor deletes its folder.
 */
#include "platform/chartengine/DatabaseManager.h"

#include "platform/chartengine/CellStore.h"
#include "platform/chartengine/ChartMedium.h"
#include "platform/system/IniFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <vector>

namespace chartengine {

namespace {

constexpr char kListSection[] = "Databases";
constexpr char kFoldersSection[] = "Folders";
constexpr char kCurrentSection[] = "Current";
constexpr char kCurrentKey[] = "Name";
constexpr size_t kMaxNameLength = 64;

// The list of databases as read now; nullopt when the file is there but cannot be read.
std::optional<platform::IniFile> ReadList(const std::filesystem::path& engineFolder)
{
    // Only a path that exists and is either a folder or cannot be opened gives nullopt; an absent
    // file goes on to IniFile.
    const std::filesystem::path path = engineFolder / kDatabaseListFileName;
    std::error_code error;
    if (std::filesystem::exists(path, error) &&
        (std::filesystem::is_directory(path, error) || !std::ifstream(path, std::ios::binary)))
        return std::nullopt;
    return platform::IniFile(path);
}

// Indices throughout this manager are positions in the order IniFile returns the [Databases] keys.
std::vector<std::string> InstalledNames(const platform::IniFile& list) { return list.keys(kListSection); }

// The index of the installed database of exactly this name, or -1.
int32_t IndexOf(const std::vector<std::string>& names, const std::string& name)
{
    // The match is exact and case-sensitive; Install separately refuses names that differ from an
    // installed one only in case.
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int32_t>(found - names.begin());
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::string FolderName(const platform::IniFile& list, const std::string& name)
{
    // Without a [Folders] entry, the folder is the name itself.
    return list.readString(kFoldersSection, name, name);
}

// A folder name in the engine's folder that nothing uses: the name itself, else "<name>.<n>".
std::string FreeFolderName(const std::filesystem::path& engineFolder, const std::string& name)
{
    std::error_code error;
    std::string folder = name;
    // A name is taken only if neither it nor its ".tmp" sibling exists. For example, with "Baltic"
    // and "Baltic.1" present, the result is "Baltic.2". An error from exists counts as the path
    // not existing.
    for (int n = 1; std::filesystem::exists(engineFolder / folder, error) ||
                    std::filesystem::exists(engineFolder / (folder + ".tmp"), error);
         ++n)
        folder = name + "." + std::to_string(n);
    return folder;
}

void RemoveFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    // Errors are ignored, so a folder that cannot be removed stays behind.
    std::filesystem::remove_all(folder, error);
}

// Translates the installer's failures into the manager's: a write fault becomes kStoreNotWritable,
// a general failure becomes kNothingToInstall, and anything else passes through unchanged.
HResult StoreResult(HResult installed)
{
    if (installed == kWriteFault)
        return kStoreNotWritable;
    if (installed == kFail)
        return kNothingToInstall;
    return installed;
}

}  // namespace

DatabaseManager::DatabaseManager(std::filesystem::path engineFolder) : engineFolder_(std::move(engineFolder)) {}

DatabaseManager::~DatabaseManager()
{
    // Only prepared stores are deleted; installed ones stay.
    for (const auto& [name, store] : prepared_)
        RemoveFolder(engineFolder_ / store.folderName);
}

bool DatabaseManager::IsValidName(const std::string& name)
{
    return !name.empty() && name.size() <= kMaxNameLength && name != "." && name != ".." &&
           name.find_first_of("/\\=[]\r\n") == std::string::npos && name.front() != ' ' && name.back() != ' ';
}

std::string DatabaseManager::MediumName(const std::filesystem::path& medium)
{
    // A trailing separator survives normalisation and leaves an empty file name, so the parent is
    // taken instead. For example, "/media/x/" gives "x".
    std::filesystem::path folder = std::filesystem::absolute(medium).lexically_normal();
    if (!folder.has_filename())
        folder = folder.parent_path();
    return folder.filename().string();
}

HResult DatabaseManager::Count(int32_t* count) const
{
    if (!count)
        return kNullPointer;
    const std::optional<platform::IniFile> list = ReadList(engineFolder_);
    if (!list)
        return kListUnreadable;
    *count = static_cast<int32_t>(InstalledNames(*list).size());
    return kOk;
}

HResult DatabaseManager::Name(int32_t index, std::string* name) const
{
    if (!name)
        return kNullPointer;
    const std::optional<platform::IniFile> list = ReadList(engineFolder_);
    if (!list)
        return kListUnreadable;
    const std::vector<std::string> names = InstalledNames(*list);
    if (index < 0 || index >= static_cast<int32_t>(names.size()))
        return kInvalidArgument;
    *name = names[index];
    return kOk;
}

HResult DatabaseManager::Version(int32_t index, int32_t* version) const
{
    if (!version)
        return kNullPointer;
    const std::optional<platform::IniFile> list = ReadList(engineFolder_);
    if (!list)
        return kListUnreadable;
    const std::vector<std::string> names = InstalledNames(*list);
    if (index < 0 || index >= static_cast<int32_t>(names.size()))
        return kInvalidArgument;
    *version = list->readInteger(kListSection, names[index], 0);
    return kOk;
}

HResult DatabaseManager::CurrentIndex(int32_t* index) const
{
    if (!index)
        return kNullPointer;
    *index = -1;
    const std::optional<platform::IniFile> list = ReadList(engineFolder_);
    if (!list)
        return kListUnreadable;
    const std::vector<std::string> names = InstalledNames(*list);
    if (names.empty())
        return kFail;
    *index = std::max(IndexOf(names, list->readString(kCurrentSection, kCurrentKey, "")), 0);
    return kOk;
}

HResult DatabaseManager::SetCurrent(int32_t index)
{
    std::optional<platform::IniFile> list = ReadList(engineFolder_);
    if (!list)
        return kListUnreadable;
    const std::vector<std::string> names = InstalledNames(*list);
    if (index < 0 || index >= static_cast<int32_t>(names.size()))
        return kNoSuchDatabase;
    list->writeString(kCurrentSection, kCurrentKey, names[index]);
    return list->save() ? kOk : kListNotWritable;
}

HResult DatabaseManager::Identify(const std::filesystem::path& medium, std::string* name, int32_t* version,
                                  std::vector<std::string>* skipped, const std::atomic<bool>* stop) const
{
    if (!name || !version)
        return kNullPointer;
    const std::string mediumName = MediumName(medium);
    // The name is checked before reading, so a medium whose folder cannot name a database is never
    // read.
    if (!IsValidName(mediumName))
        return kMediumUnreadable;
    ChartMedium content;
    const HResult read = ReadChartMedium(medium, content, MediumReading{progress_, stop});
    if (read == kAborted)
        return kAborted;
    if (Failed(read))
        return kMediumUnreadable;
    if (skipped)
        *skipped = PlanInstall(nullptr, content).messages;
    const std::optional<int32_t> newest = MediumVersion(content);
    if (!newest)
        return kNothingToInstall;
    *name = mediumName;
    *version = *newest;
    return kOk;
}

HResult DatabaseManager::BuildStore(const std::string& name, const std::filesystem::path& keptFrom,
                                    const std::filesystem::path& sourceFolder, InstallReport& report,
                                    const InstallProgress& progress, PreparedStore& store)
{
    // The report is reset first so that it never carries messages from an earlier call.
    report = InstallReport{};
    ChartMedium medium;
    // The medium is read here without progress reports and without a stop flag.
    if (Failed(ReadChartMedium(sourceFolder, medium)))
        return kMediumUnreadable;
    // When keptFrom is empty, kept stays an empty medium, as for a new database. When an installed
    // store's kept sources cannot be read, kept becomes nullopt and the plan treats the database
    // as keeping none.
    std::optional<ChartMedium> kept = ChartMedium{};
    std::error_code error;
    const std::filesystem::path keptFolder = CellSourceFolder(keptFrom);
    if (!keptFrom.empty() && Failed(ReadChartMedium(keptFolder, *kept)))
        kept.reset();
    const InstallPlan plan = PlanInstall(kept ? &*kept : nullptr, medium);
    report.messages = plan.messages;
    // If the plan reads nothing anew there is nothing to install, even when kept cells could be
    // reused.
    if (plan.touched.empty()) {
        report.messages.push_back("nothing on the medium could be installed");
        return kNothingToInstall;
    }

    // The new folder's name is not in use, so the installed store stays untouched while the new
    // one is built.
    store.folderName = FreeFolderName(engineFolder_, name);
    const std::filesystem::path folder = engineFolder_ / store.folderName;
    const std::filesystem::path sources = CellSourceFolder(folder);
    std::filesystem::create_directories(sources, error);
    // Copying stops at the first error; an error from create_directories stops it before the first
    // copy.
    for (const std::filesystem::path& file : plan.files) {
        if (error)
            break;
        // Every source file lands directly in the new S57 folder under its file name.
        std::filesystem::copy_file(file, sources / file.filename(), error);
    }
    if (error) {
        RemoveFolder(folder);
        report.messages.push_back(folder.string() + ": the store cannot be written (" + error.message() + ")");
        return kStoreNotWritable;
    }
    InstallReport built;
    const HResult installed =
        InstallChartDatabase(sources, folder, built, progress, ReusedCells{keptFrom, kept ? plan.reused : std::set<std::string>{}});
    report.messages.insert(report.messages.end(), built.messages.begin(), built.messages.end());
    report.warnings = std::move(built.warnings);
    report.cellsInstalled = built.cellsInstalled;
    // The skipped count adds the files the plan left out to those the installer skipped.
    report.cellsSkipped = built.cellsSkipped + static_cast<int32_t>(plan.messages.size());
    report.databaseVersion = built.databaseVersion;
    // A failed build leaves no folder behind.
    if (Failed(installed)) {
        RemoveFolder(folder);
        return StoreResult(installed);
    }
    // The listed version is the one the installer reports, not MediumVersion.
    store.version = built.databaseVersion;
    return kOk;
}

HResult DatabaseManager::ListStore(const std::string& name, const PreparedStore& store)
{
    std::optional<platform::IniFile> list = ReadList(engineFolder_);
    if (!list)
        return kListUnreadable;
    // A folder equal to the name needs no [Folders] entry, so any old entry is erased and the name
    // maps to itself again.
    list->writeInteger(kListSection, name, store.version);
    if (store.folderName == name)
        list->eraseKey(kFoldersSection, name);
    else
        list->writeString(kFoldersSection, name, store.folderName);
    // When no database is current, the one just listed becomes current.
    if (list->readString(kCurrentSection, kCurrentKey, "").empty())
        list->writeString(kCurrentSection, kCurrentKey, name);
    // Nothing reaches the disk before save; on failure, the caller decides what happens to the new
    // folder.
    return list->save() ? kOk : kListNotWritable;
}

void DatabaseManager::DropPrepared(const std::string& name)
{
    const auto found = prepared_.find(name);
    if (found == prepared_.end())
        return;
    RemoveFolder(engineFolder_ / found->second.folderName);
    prepared_.erase(found);
}

HResult DatabaseManager::Install(const std::filesystem::path& sourceFolder, const std::string& name,
                                 InstallReport* report, const InstallProgress& progress)
{
    if (!report)
        return kNullPointer;
    if (!IsValidName(name))
        return kInvalidArgument;
    const std::optional<platform::IniFile> list = ReadList(engineFolder_);
    if (!list)
        return kListUnreadable;
    const std::vector<std::string> names = InstalledNames(*list);
    const bool replacing = IndexOf(names, name) >= 0;
    // A new name equal to an installed one except for case is refused; only an exactly equal name
    // replaces.
    if (!replacing && std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameIgnoringCase(n, name); }))
        return kInvalidArgument;
    // The old folder is read before the build because ListStore may rewrite the [Folders] entry.
    // It is removed only once the new store is listed, and only if it differs from the new folder.
    const std::string oldFolder = FolderName(*list, name);
    PreparedStore store;
    // Install passes no kept folder, so it builds from the source folder alone and reuses no
    // cells.
    HResult result = BuildStore(name, {}, sourceFolder, *report, progress, store);
    if (Failed(result))
        return result == kMediumUnreadable ? kFileNotFound : result;
    result = ListStore(name, store);
    if (Failed(result)) {
        RemoveFolder(engineFolder_ / store.folderName);
        return result;
    }
    // A store prepared earlier for this name is discarded, since it was built from the store just
    // replaced.
    DropPrepared(name);
    if (replacing && oldFolder != store.folderName)
        RemoveFolder(engineFolder_ / oldFolder);
    return kOk;
}

HResult DatabaseManager::InstallFromMedium(const std::filesystem::path& medium, std::string* name,
                                           InstallReport* report)
{
    if (!name || !report)
        return kNullPointer;
    *report = InstallReport{};
    const std::string mediumName = MediumName(medium);
    if (!IsValidName(mediumName)) {
        report->messages.push_back("\"" + mediumName + "\" cannot name a chart database");
        return kMediumUnreadable;
    }
    const std::optional<platform::IniFile> list = ReadList(engineFolder_);
    if (!list)
        return kListUnreadable;
    // A name not yet installed goes through Install. An installed one instead gets a prepared
    // store built from its kept files and the medium.
    if (IndexOf(InstalledNames(*list), mediumName) < 0) {
        const HResult result = Install(medium, mediumName, report, progress_);
        if (!Failed(result))
            *name = mediumName;
        return result == kFileNotFound ? kMediumUnreadable : result;
    }
    // Any earlier prepared store for this name is dropped first, so at most one waits per name.
    DropPrepared(mediumName);
    PreparedStore store;
    const HResult result =
        BuildStore(mediumName, engineFolder_ / FolderName(*list, mediumName), medium, *report, progress_, store);
    if (Failed(result))
        return result;
    prepared_[mediumName] = store;
    *name = mediumName;
    return kOk;
}

HResult DatabaseManager::Update(const std::string& name)
{
    const std::optional<platform::IniFile> list = ReadList(engineFolder_);
    if (!list)
        return kListUnreadable;
    if (IndexOf(InstalledNames(*list), name) < 0)
        return kNoSuchDatabase;
    const auto prepared = prepared_.find(name);
    if (prepared == prepared_.end())
        return kNothingToInstall;
    // The old folder is read before ListStore rewrites [Folders], so that it can still be found
    // and removed after the new store is listed.
    const std::string oldFolder = FolderName(*list, name);
    // On a failed ListStore, the prepared store stays in prepared_, so Update can be tried again.
    const HResult result = ListStore(name, prepared->second);
    if (Failed(result))
        return result;
    prepared_.erase(prepared);
    RemoveFolder(engineFolder_ / oldFolder);
    return kOk;
}

HResult DatabaseManager::Remove(int32_t index)
{
    std::optional<platform::IniFile> list = ReadList(engineFolder_);
    if (!list)
        return kListUnreadable;
    std::vector<std::string> names = InstalledNames(*list);
    if (index < 0 || index >= static_cast<int32_t>(names.size()))
        return kNoSuchDatabase;
    // The name and its folder are taken before their keys are erased.
    const std::string name = names[index];
    const std::string folder = FolderName(*list, name);
    const bool wasCurrent = list->readString(kCurrentSection, kCurrentKey, "") == name;
    list->eraseKey(kListSection, name);
    list->eraseKey(kFoldersSection, name);
    names.erase(names.begin() + index);
    // With no database left, [Current] is cleared. If the removed one was current, the first
    // remaining database becomes current; otherwise the current one stays.
    if (names.empty())
        list->eraseKey(kCurrentSection, kCurrentKey);
    else if (wasCurrent)
        list->writeString(kCurrentSection, kCurrentKey, names.front());
    // Nothing is deleted unless the list without the database has been saved, so a failed save
    // leaves the store in place.
    if (!list->save())
        return kListNotWritable;
    DropPrepared(name);
    RemoveFolder(engineFolder_ / folder);
    return kOk;
}

HResult DatabaseManager::DatabaseFolder(const std::string& name, std::filesystem::path* folder) const
{
    if (!folder)
        return kNullPointer;
    const std::optional<platform::IniFile> list = ReadList(engineFolder_);
    // Here an unreadable list is reported as kFileNotFound, just like a missing database.
    if (!list)
        return kFileNotFound;
    const std::vector<std::string> names = InstalledNames(*list);
    std::string wanted = name;
    if (wanted.empty()) {
        int32_t index = 0;
        // CurrentIndex reads the list again and fails when no database is installed, so this call
        // fails too.
        if (Failed(CurrentIndex(&index)))
            return kFileNotFound;
        wanted = names[index];
    }
    if (IndexOf(names, wanted) < 0)
        return kFileNotFound;
    *folder = engineFolder_ / FolderName(*list, wanted);
    return kOk;
}

}  // namespace chartengine
