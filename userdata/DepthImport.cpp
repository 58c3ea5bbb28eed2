#include "userdata/DepthImport.h"

#include "frame/SeabedGrid.h"
#include "frame/SeabedTile.h"
#include "platform/geodesy/NormalisedCoordinates.h"
#include "userdata/SeabedHooks.h"
#include "userdata/SeabedTiles.h"
#include "userdata/TransferHooks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float DeepestImportedDepth = 6500.0f;  // metres
constexpr int32_t TileCells = 256;
constexpr size_t ShortRecord = 10;
constexpr size_t LongRecord = 14;
constexpr int64_t VariantGap = 100000;

int32_t Resolution()
{
    return SeabedHook.tileResolution ? SeabedHook.tileResolution() : SeabedCoarseResolution;
}

bool StoreLevel(const cmgbase::GeoPoint& position, int level, int32_t cellSize, float depth)
{
    return TransferHook.storeDepth && TransferHook.storeDepth(position, level, cellSize, depth);
}

bool InsideRect(const cmgbase::GeoRect& area, int32_t x, int32_t y)
{
    return x >= area.x1 && x <= area.x2 && y >= area.y1 && y <= area.y2;
}

int32_t Int32At(const std::string& bytes, size_t at)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

struct Sounding {
    int32_t x = 0;
    int32_t y = 0;
    uint16_t depth = 0;  // 0.1 m
    uint32_t tile = 0;   // the order in which the sounding's tile first appears
};

// Groups the soundings by their seabed tile, the tiles in the order they first appear and the
// soundings of a tile in their own order. A dump in tile order stays as it is; one whose
// soundings jump between tiles would otherwise store and load a whole tile at every jump.
void GroupByTile(std::vector<Sounding>& soundings)
{
    const SeabedGrid grid(Resolution());
    std::map<std::pair<int32_t, int32_t>, uint32_t> tiles;
    for (Sounding& s : soundings) {
        const SeabedCellPlace place = grid.place({s.x, s.y});
        s.tile = tiles.try_emplace({place.column, place.row}, uint32_t(tiles.size())).first->second;
    }
    std::stable_sort(soundings.begin(), soundings.end(),
                     [](const Sounding& a, const Sounding& b) { return a.tile < b.tile; });
}

// The soundings of `dump` inside `area`; a cut record at the end counts as an error. None when
// the file cannot be read.
std::optional<std::vector<Sounding>> ReadSoundings(const std::filesystem::path& dump,
                                                   const std::optional<cmgbase::GeoRect>& area,
                                                   DepthImportCounts& counts)
{
    std::ifstream in(dump, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    size_t step = ShortRecord;
    if (bytes.size() >= 2 * ShortRecord &&
        std::llabs(int64_t(Int32At(bytes, 0)) - int64_t(Int32At(bytes, ShortRecord))) > VariantGap)
        step = LongRecord;
    std::vector<Sounding> soundings;
    soundings.reserve(bytes.size() / step);
    size_t at = 0;
    for (; bytes.size() - at >= step; at += step) {
        Sounding s;
        s.x = Int32At(bytes, at);
        s.y = Int32At(bytes, at + 4);
        std::memcpy(&s.depth, bytes.data() + at + 8, sizeof s.depth);
        if (!area || InsideRect(*area, s.x, s.y))
            soundings.push_back(s);
    }
    if (at != bytes.size())
        ++counts.errors;
    return soundings;
}

}  // namespace

bool ImportDepthPoint(int32_t x, int32_t y, float depth)
{
    const double latitude = cmgbase::nrm2deg(y);
    const double longitude = cmgbase::nrm2deg(x);
    if (std::fabs(latitude) > 90.0 || std::fabs(longitude) > 180.0)
        return false;
    if (!(depth >= 0.0f && depth <= DeepestImportedDepth))
        return false;
    const cmgbase::GeoPoint position{cmgbase::deg2nrm(longitude), cmgbase::deg2nrm(latitude)};
    const int32_t cell = Resolution() / TileCells;
    if (StoreLevel(position, 0, cell, depth)) {
        // The tile left behind is stored now: a second tile change before the 100 ms tick would
        // overwrite the one tile waiting to be stored.
        FlushSeabedTile(SeabedFlushTile, false, true, 0, 0);
        SeabedFlushTile.changed = false;
        StoreLevel(position, 0, cell, depth);
    }
    for (int level = 1; level <= 3; ++level)
        StoreLevel(position, level, cell << level, depth);
    return true;
}

DepthImportSession::DepthImportSession()
{
    if (TransferHook.depthImportRunning)
        TransferHook.depthImportRunning(true);
}

DepthImportSession::~DepthImportSession()
{
    StoreHeldSeabedTiles();
    if (TransferHook.depthImportRunning)
        TransferHook.depthImportRunning(false);
}

std::optional<DepthImportCounts> ImportDepthDump(const std::filesystem::path& dump,
                                                 const std::optional<cmgbase::GeoRect>& area)
{
    DepthImportCounts counts;
    std::optional<std::vector<Sounding>> soundings = ReadSoundings(dump, area, counts);
    if (!soundings)
        return std::nullopt;
    GroupByTile(*soundings);
    DepthImportSession session;
    for (const Sounding& s : *soundings) {
        if (ImportDepthPoint(s.x, s.y, float(s.depth) / 10.0f))
            ++counts.depths;
        else
            ++counts.errors;
    }
    return counts;
}
