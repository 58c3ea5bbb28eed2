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
#include <map>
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

int32_t Int32At(const char* bytes)
{
    int32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The record length of the dump: 14 bytes when the x of its first two 10-byte blocks differ by
// more than VariantGap, else 10. The stream is left at the dump's start.
size_t RecordLength(std::ifstream& in)
{
    char head[2 * ShortRecord];
    in.read(head, sizeof head);
    const bool two = size_t(in.gcount()) == sizeof head;
    in.clear();
    in.seekg(0);
    if (two && std::llabs(int64_t(Int32At(head)) - int64_t(Int32At(head + ShortRecord))) > VariantGap)
        return LongRecord;
    return ShortRecord;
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

void TiledSoundings::add(int32_t x, int32_t y, float depth)
{
    batch_.push_back({x, y, depth, 0});
    if (batch_.size() == Batch)
        store();
}

void TiledSoundings::store()
{
    // The tiles in the order they first appear, each tile's soundings in their own order.
    const SeabedGrid grid(Resolution());
    std::map<std::pair<int32_t, int32_t>, uint32_t> tiles;
    for (Sounding& s : batch_) {
        const SeabedCellPlace place = grid.place({s.x, s.y});
        s.tile = tiles.try_emplace({place.column, place.row}, uint32_t(tiles.size())).first->second;
    }
    std::stable_sort(batch_.begin(), batch_.end(), [](const Sounding& a, const Sounding& b) { return a.tile < b.tile; });
    for (const Sounding& s : batch_) {
        if (ImportDepthPoint(s.x, s.y, s.depth))
            ++counts.depths;
        else
            ++counts.errors;
    }
    batch_.clear();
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
    std::ifstream in(dump, std::ios::binary);
    if (!in)
        return std::nullopt;
    const size_t step = RecordLength(in);
    DepthImportSession session;
    // The dump is read and stored a batch at a time: the memory stays the same for a dump of any
    // size.
    TiledSoundings soundings;
    char record[LongRecord];
    for (;;) {
        in.read(record, std::streamsize(step));
        const size_t got = size_t(in.gcount());
        if (got != step) {
            if (got != 0)
                ++soundings.counts.errors;  // a cut record at the end
            break;
        }
        const int32_t x = Int32At(record);
        const int32_t y = Int32At(record + 4);
        uint16_t depth = 0;  // 0.1 m
        std::memcpy(&depth, record + 8, sizeof depth);
        if (!area || InsideRect(*area, x, y))
            soundings.add(x, y, float(depth) / 10.0f);
    }
    soundings.store();
    return soundings.counts;
}
