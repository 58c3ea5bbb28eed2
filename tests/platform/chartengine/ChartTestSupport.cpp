/*
 * Sets up chart engines for tests in temporary folders, from fixture charts. Each fixture file is
 * linked in, installed as a database and linked to the tides harmonics. A registry store then
 * points at the engine folder. Installing the same fixture set again is slow, so
 * InstallCachedDatabase builds it once per test build in a shared cache and copies it from there.
 * MadeObject, MadeCell and WriteMadeDatabase build cells from objects a test writes by hand, with
 * no fixture file involved.
 */
#include "platform/chartengine/ChartTestSupport.h"

#include "CheckoutPaths.h"

#include "platform/chartengine/CellStore.h"
#include "platform/chartengine/ChartDictionary.h"
#include "platform/chartengine/DatabaseManager.h"
#include "platform/chartengine/EngineRegistry.h"
#include "platform/chartengine/EngineTopics.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <tcd.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>

namespace charttest {

// The folder is created at once and removed with everything in it when the object goes.
TemporaryFolder::TemporaryFolder()
{
    std::random_device random;
    // Two draws of std::random_device are joined into the name, so processes running side by side
    // get different folders.
    path_ = std::filesystem::temp_directory_path() / ("varnik-chart-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder()
{
    // remove_all takes an error_code here, so a failed removal does not throw out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path FixtureChart(const std::string& relative)
{
    return checkout::FixturesDir() / "charts" / relative;
}

// Each fixture is symlinked into folder under its own file name, not copied. The names must
// differ, since create_symlink throws when the link already exists. Returns folder so the call can
// be passed straight to Install.
std::filesystem::path LinkChartSources(const std::filesystem::path& folder, const std::vector<std::string>& fixtureFiles)
{
    std::filesystem::create_directories(folder);
    for (const std::string& file : fixtureFiles) {
        const std::filesystem::path fixture = FixtureChart(file);
        std::filesystem::create_symlink(fixture, folder / fixture.filename());
    }
    return folder;
}

std::vector<std::string> DefaultChartFiles()
{
    // One base cell with its three updates .001 to .003, and the world land outline.
    return {"US4MD81M/US4MD81M.000", "US4MD81M/US4MD81M.001", "US4MD81M/US4MD81M.002", "US4MD81M/US4MD81M.003",
            "world/ne_110m_land.geojson"};
}

void InstallDatabase(const std::filesystem::path& sources, const std::filesystem::path& engineFolder,
                     const std::string& name)
{
    chartengine::InstallReport report;
    ASSERT_EQ(chartengine::DatabaseManager(engineFolder).Install(sources, name, &report), chartengine::kOk);
}

namespace {

// The cache entry of a database: this test program, the database's name and fixture files, then
// the program's build, whose installer a rebuild may have changed.
std::string CacheEntryPrefix(const std::vector<std::string>& fixtureFiles, const std::string& name)
{
    std::string files;
    for (const std::string& file : fixtureFiles)
        files += file + "|";
    // The cache entry's prefix: the running program's file name from /proc/self/exe, the database
    // name, and a hash of the fixture list joined with "|". The order of the files changes the
    // hash.
    return std::filesystem::read_symlink("/proc/self/exe").filename().string() + "-" + name + "-" +
           std::to_string(std::hash<std::string>{}(files)) + "-";
}

std::string CacheKey(const std::vector<std::string>& fixtureFiles, const std::string& name)
{
    // The program's path, size and modification time are hashed and added to the prefix. A
    // relinked test program therefore gets a new entry, while another test program or database
    // keeps its own.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    const std::string build = program.string() + "|" + std::to_string(std::filesystem::file_size(program)) + "|" +
                              std::to_string(std::filesystem::last_write_time(program).time_since_epoch().count());
    return CacheEntryPrefix(fixtureFiles, name) + std::to_string(std::hash<std::string>{}(build));
}

// Entries of earlier builds of this program go when a new one is made.
void RemoveStaleEntries(const std::filesystem::path& cache, const std::string& prefix, const std::filesystem::path& kept)
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(cache, ignored)) {
        const std::string file = entry.path().filename().string();
        // Only entries with this prefix are removed. Paths that start with the kept entry's path,
        // such as its ".lock" file, stay.
        if (file.starts_with(prefix) && !entry.path().string().starts_with(kept.string()))
            std::filesystem::remove_all(entry.path(), ignored);
    }
}

// An exclusive lock on a file for as long as it lives.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file) : fd_(::open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644))
    {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    ~FileLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

}  // namespace

// The first process installs each database into the build's test cache, under a lock so that
// processes running side by side install it once; every process copies it from there.
void InstallCachedDatabase(const std::vector<std::string>& fixtureFiles, const std::filesystem::path& engineFolder,
                           const std::string& name)
{
    const std::filesystem::path cache = checkout::TestCacheDir();
    std::filesystem::create_directories(cache);
    const std::filesystem::path cached = cache / CacheKey(fixtureFiles, name);
    {
        // The lock is held until the end of this block, over the check for the cached entry and
        // the whole build.
        const FileLock lock(cached.string() + ".lock");
        ASSERT_TRUE(lock.held()) << cached;
        if (!std::filesystem::exists(cached)) {
            RemoveStaleEntries(cache, CacheEntryPrefix(fixtureFiles, name), cached);
            // The database is built under ".building" and only renamed to the cached name once
            // installed. A process stopped halfway thus leaves no entry that looks complete.
            // remove_all clears such leftovers first.
            const std::filesystem::path building = cached.string() + ".building";
            std::filesystem::remove_all(building);
            chartengine::InstallReport report;
            ASSERT_EQ(chartengine::DatabaseManager(building / "engine")
                          .Install(LinkChartSources(building / "sources", fixtureFiles), name, &report),
                      chartengine::kOk);
            std::filesystem::rename(building / "engine", cached);
            std::filesystem::remove_all(building);
        }
    }
    // The copy happens outside the lock, because the entry is only read from here on.
    ASSERT_TRUE(std::filesystem::exists(cached)) << cached;
    std::filesystem::copy(cached, engineFolder, std::filesystem::copy_options::recursive);
}

void LinkTides(const std::filesystem::path& engineFolder)
{
    const std::filesystem::path folder = engineFolder / chartengine::kTidesFolderName;
    std::filesystem::create_directories(folder);
    // The harmonics file is linked into the engine's tides folder under its own file name.
    std::filesystem::create_symlink(kHarmonicsFile, folder / std::filesystem::path(kHarmonicsFile).filename());
}

void WriteRegistry(const std::filesystem::path& storeFile, const std::filesystem::path& engineFolder, bool weather)
{
    // The store is overwritten. It gets an engine section naming the engine folder. When weather
    // is set, it also gets a "wthr" presentation under the S-57 chart topic, with an empty Path.
    std::ofstream out(storeFile);
    out << "[" << chartengine::kEngineKey << "]\n" << chartengine::kEngineFolderValue << "=" << engineFolder.string() << "\n";
    if (weather)
        out << "[" << chartengine::TopicPresentationsKey(chartengine::kS57ChartTopic) << "\\wthr]\nName=wthr\nPath=\n";
}

chartengine::SourceObject MadeObject(int32_t classCode, uint8_t kind, std::vector<cmgbase::GeoPoint> points,
                                     const std::vector<std::pair<std::string, std::string>>& attributes)
{
    // A static counter shared by every call in the process, so each made object gets its own
    // feature id under agency 550.
    static uint32_t nextFeature = 1;
    const chartengine::ChartDictionary* dictionary = chartengine::ChartDictionary::Shared();
    chartengine::SourceObject object;
    object.classCode = classCode;
    object.kind = kind;
    object.agency = 550;
    object.featureId = nextFeature++;
    object.longName = chartengine::LongName(object.agency, object.featureId, object.subdivision);
    object.parts.push_back(std::move(points));
    // Attribute acronyms are looked up in the shared dictionary. An unknown one records a
    // non-fatal failure and is kept with code 0.
    for (const auto& [acronym, value] : attributes) {
        int32_t code = 0;
        EXPECT_EQ(dictionary->AttributeCode(acronym, &code), chartengine::kOk) << acronym;
        object.attributes.push_back({code, dictionary->TypeOfAttribute(code), value});
    }
    return object;
}

// All objects go into one built cell, with id 1 and usage band 5.
std::shared_ptr<const chartengine::LoadedCell> MadeCell(std::vector<chartengine::SourceObject> objects)
{
    chartengine::CellBuilder builder;
    for (chartengine::SourceObject& object : objects)
        builder.add(std::move(object));
    auto cell = std::make_shared<chartengine::LoadedCell>();
    cell->cellId = 1;
    cell->usageBand = 5;
    cell->data = builder.finish();
    return cell;
}

void WriteMadeDatabase(const std::filesystem::path& engineFolder, const std::string& name,
                       std::vector<chartengine::SourceObject> objects)
{
    // Writes one cell file MADE0001 into engineFolder/name, and a catalog whose single entry takes
    // its bounds and object count from the built cell. The database list is overwritten to hold
    // this database only, and it is made current.
    constexpr char kCellName[] = "MADE0001";
    const std::filesystem::path folder = engineFolder / name;
    std::filesystem::create_directories(folder);
    chartengine::CellBuilder builder;
    for (chartengine::SourceObject& object : objects)
        builder.add(std::move(object));
    const chartengine::CellData cell = builder.finish();
    ASSERT_EQ(chartengine::WriteCellFile(chartengine::CellFilePath(folder, kCellName), cell), chartengine::kOk);
    chartengine::Catalog catalog;
    catalog.databaseVersion = 20250101;
    chartengine::CatalogCell entry;
    entry.name = kCellName;
    entry.usageBand = 5;
    entry.intendedUsage = 5;
    entry.compilationScale = 22000;
    entry.issueDate = catalog.databaseVersion;
    entry.bounds = cell.bounds;
    entry.objectCount = static_cast<uint32_t>(cell.objects.size());
    catalog.cells.push_back(entry);
    ASSERT_EQ(chartengine::WriteCatalog(folder, catalog), chartengine::kOk);
    std::ofstream list(engineFolder / chartengine::kDatabaseListFileName);
    list << "[Databases]\n" << name << "=" << catalog.databaseVersion << "\n[Current]\nName=" << name << "\n";
}

void WriteHarmonicsWithoutStations(const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    std::string path = file.string();
    // The arrays are not const because the libtcd call takes char* and float** arguments.
    char name[] = "M2";
    char* names[] = {name};
    double speeds[] = {28.9841042};
    float equilibrium[] = {0.0f};
    float nodeFactor[] = {1.0f};
    float* equilibriums[] = {equilibrium};
    float* nodeFactors[] = {nodeFactor};
    // A database of one constituent, M2, with one year of equilibrium arguments and node factors
    // starting in 2025, and no stations.
    ASSERT_TRUE(create_tide_db(path.data(), 1, names, speeds, 2025, 1, equilibriums, nodeFactors));
    close_tide_db();
}

InstalledEngine::InstalledEngine(const std::vector<std::string>& fixtureFiles, const std::string& name, bool weather)
{
    // The database is installed first, the tides linked into the same engine folder, and then the
    // registry written to point at that folder.
    InstallCachedDatabase(fixtureFiles, engine(), name);
    LinkTides(engine());
    WriteRegistry(registry(), engine(), weather);
}

HarbourEngine::HarbourEngine(bool weather)
    : InstalledEngine({"s58/AA500001.000", "world/ne_110m_land.geojson"}, "Harbour", weather)
{
}

// The base cell with its updates and the land outline, as "Bay", with no weather presentation.
BayEngine::BayEngine() : InstalledEngine(DefaultChartFiles(), "Bay", false) {}

}  // namespace charttest
