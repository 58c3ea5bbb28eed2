#pragma once
// Recorded depths brought in from a restored depth dump or a list: each sounding goes into the
// seabed grid as the depth recorder records one, at the sounding's own position. Main thread
// only.

#include "platform/geodesy/GeoTypes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

struct DepthImportCounts {
    int32_t depths = 0;  // soundings stored
    int32_t errors = 0;  // soundings refused (position or depth out of range, a cut record)
};

// Stores one sounding of `depth` metres at chart point (x, y) into grid levels 0 to 3. A tile the
// sounding leaves is stored at once. False (nothing stored) for a latitude beyond 90 degrees
// or a depth outside 0..6500 m.
bool ImportDepthPoint(int32_t x, int32_t y, float depth);

// Soundings stored into the seabed grid a batch at a time, each batch tile by tile: the tiles in
// the order they first appear, each tile's soundings in their own order. Soundings in tile order
// are stored as they come; soundings that jump between tiles, as only damaged or hostile files
// have them, would otherwise store and load a whole tile at every jump. Each batch is stored
// when it is full and at store(), which the owner calls after the last sounding.
class TiledSoundings {
public:
    // Adds a sounding of `depth` metres at chart point (x, y).
    void add(int32_t x, int32_t y, float depth);
    // Stores the soundings added since the last store.
    void store();

    DepthImportCounts counts;

private:
    struct Sounding {
        int32_t x;
        int32_t y;
        float depth;
        uint32_t tile;  // the order in which the sounding's tile first appears in the batch
    };
    static constexpr size_t Batch = 65536;  // 1 MB of soundings
    std::vector<Sounding> batch_;
};

// The frame of a depth import: live depths are ignored and the recorder's averaging cleared
// while it lives; at its end the tiles it changed are stored.
class DepthImportSession {
public:
    DepthImportSession();
    ~DepthImportSession();
    DepthImportSession(const DepthImportSession&) = delete;
    DepthImportSession& operator=(const DepthImportSession&) = delete;
};

// Imports the 10-byte records (x, y, depth in 0.1 m) of a depth dump, or its 14-byte variant
// (recognised when the x of the first two 10-byte blocks differ by more than 100000). With an
// area only the points inside it (bounds included) are taken. The dump is read as a stream, a
// batch of soundings at a time, and each batch is stored tile by tile, each tile's soundings in
// the dump's order. None when the file cannot be read.
std::optional<DepthImportCounts> ImportDepthDump(const std::filesystem::path& dump,
                                                 const std::optional<cmgbase::GeoRect>& area);
