// The chart engine against GDAL on the cell US4MD81M (1:80000, with its three updates):
// - GdalReadCell: GDAL reads the cell, updates applied, every feature with its geometry;
// - InstallCell: the engine installs the cell into its store;
// - OpenAndQueryView: the engine opens the installed database and gives every object of a
//   1920 x 1080 view at 1:80000 over the cell (96 pixels per inch);
// - QueryView: the same query on the open database.

#include "CheckoutPaths.h"
#include "platform/chartengine/ChartDatabaseInstaller.h"
#include "platform/chartengine/GeoDatabase.h"
#include "platform/chartengine/GeoProjection.h"
#include "platform/chartengine/MapViewport.h"
#include "platform/geodesy/NormalisedCoordinates.h"

#include <benchmark/benchmark.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <filesystem>
#include <random>

using namespace chartengine;

namespace {

const std::filesystem::path kCellFolder = checkout::SourceDir() / "data/charts/US4MD81M";
constexpr int32_t kViewScale = 80000;
// 96 pixels per inch is 96 / 0.0254 = 3779.5 pixels per metre, rounded to 3780.
constexpr int32_t kPixelsPerMetre = 3780;

// The folder is only named here, not created. A number from std::random_device is appended to the
// prefix, so runs get different folders.
std::filesystem::path TemporaryFolder(const char* name)
{
    std::random_device random;
    return std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(random()));
}

// The installed cell, made once for the benchmarks that read it.
const std::filesystem::path& InstalledDatabase()
{
    // A function-local static is initialised once, on the first call, so the cell is installed
    // only once for all benchmarks and for main's cleanup. A failed install aborts the run,
    // because every benchmark that reads the database would measure nothing.
    static const std::filesystem::path folder = [] {
        const std::filesystem::path database = TemporaryFolder("bench-chart-db-");
        InstallReport report;
        if (InstallChartDatabase(kCellFolder, database, report) != kOk)
            std::abort();
        return database;
    }();
    return folder;
}

// The geographic rectangle of the view centred on the cell.
cmgbase::GeoCover ViewCover()
{
    // The projection starts from its default block. Only the scale, the centre and the pixel
    // density are set, so the other fields keep their defaults.
    const auto projection = std::make_shared<GeoProjection>();
    ProjectionBlock block;
    projection->GetBlock(&block);
    block.scale = kViewScale;
    block.centre = {cmgbase::deg2nrm(-76.31), cmgbase::deg2nrm(38.70)};
    block.devicePixelsPerMetreX = block.devicePixelsPerMetreY = kPixelsPerMetre;
    projection->PutBlock(block);
    const MapViewport viewport(projection);
    MetricRect metric;
    // The device rectangle is 1920 x 1080 centred on the origin, with y growing upward (top 540,
    // bottom -540). It goes from device to metric coordinates, then to geographic ones.
    viewport.DeviceRectToMetric({-960, 540, 960, -540}, &metric);
    cmgbase::GeoRect area;
    projection->MetricRectToGeoRect(metric, &area);
    cmgbase::GeoCover cover;
    cmgbase::GeoCover__asn_GeoRect(cover, area);
    return cover;
}

size_t QueryView(const GeoDatabase& database, const cmgbase::GeoCover& cover)
{
    std::unique_ptr<GeoDatabaseQuery> query;
    database.NewQuery(&query);
    // The query is limited to the view's cover at the view's scale, so it returns what a 1:80000
    // view would draw.
    query->SetCover(cover, kViewScale, kViewScale, -1);
    query->Run();
    std::unique_ptr<ObjectEnumerator> objects;
    query->Objects(&objects);
    size_t count = 0;
    ChartObject object;
    // Enumeration stops at the first Next that does not return kOk. Reading each object's class
    // code through DoNotOptimize keeps the loop from being optimised away.
    while (objects->Next(&object) == kOk) {
        benchmark::DoNotOptimize(object.ClassCode());
        ++count;
    }
    return count;
}

void GdalReadCell(benchmark::State& state)
{
    GDALAllRegister();
    // These are GDAL S-57 driver open options. UPDATES=APPLY merges the cell's update files, and
    // SPLIT_MULTIPOINT with ADD_SOUNDG_DEPTH turns soundings into single points carrying their
    // depth.
    const char* const options[] = {"UPDATES=APPLY", "RETURN_PRIMITIVES=OFF", "SPLIT_MULTIPOINT=ON", "ADD_SOUNDG_DEPTH=ON",
                                   "LNAM_REFS=ON", nullptr};
    const std::string cell = (kCellFolder / "US4MD81M.000").string();
    for (auto _ : state) {
        // The cell is reopened on every iteration, so the time includes opening, applying updates
        // and building every geometry.
        GDALDatasetUniquePtr dataset(GDALDataset::Open(cell.c_str(), GDAL_OF_VECTOR, nullptr, options));
        int64_t features = 0;
        for (OGRLayer* layer : dataset->GetLayers())
            for (const auto& feature : *layer) {
                benchmark::DoNotOptimize(feature->GetGeometryRef());
                ++features;
            }
        // Each iteration counts the same features, so the counter just holds that count.
        state.counters["features"] = double(features);
    }
}
BENCHMARK(GdalReadCell)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void InstallCell(benchmark::State& state)
{
    // Every iteration installs into this same folder, which is removed once after the loop.
    const std::filesystem::path database = TemporaryFolder("bench-chart-install-");
    for (auto _ : state) {
        InstallReport report;
        if (InstallChartDatabase(kCellFolder, database, report) != kOk)
            state.SkipWithError("the cell was not installed");
    }
    std::filesystem::remove_all(database);
}
BENCHMARK(InstallCell)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void OpenAndQueryView(benchmark::State& state)
{
    const std::filesystem::path& folder = InstalledDatabase();
    const cmgbase::GeoCover cover = ViewCover();
    for (auto _ : state) {
        // The database is constructed and opened inside the loop, so each iteration pays the open
        // as well as the query.
        GeoDatabase database(folder);
        database.OpenFolder(folder);
        state.counters["objects"] = double(QueryView(database, cover));
    }
}
BENCHMARK(OpenAndQueryView)->Unit(benchmark::kMillisecond);

void QueryView(benchmark::State& state)
{
    const std::filesystem::path& folder = InstalledDatabase();
    // Opened once before the loop: only the query is timed, which is the difference from
    // OpenAndQueryView.
    GeoDatabase database(folder);
    database.OpenFolder(folder);
    const cmgbase::GeoCover cover = ViewCover();
    for (auto _ : state)
        state.counters["objects"] = double(QueryView(database, cover));
}
BENCHMARK(QueryView)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Removes the shared installed database once every benchmark has finished.
    std::filesystem::remove_all(InstalledDatabase());
}
