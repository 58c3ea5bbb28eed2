// Fuzz target of the radar's range file Rp.ini: the bytes after the first are the file, read for
// the scale levels of as many radar ranges (1 to 16) as the first byte says.

#include "FuzzFiles.h"

#include "radarweather/RadarManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::filesystem::path file = WriteFuzzFile("Rp.ini", data + 1, size - 1);
    RadarManager manager([](MapView&) { return nullptr; }, file);
    for (int i = 0; i <= data[0] % 16; ++i)
        manager.ranges.push_back(500.0 * (i + 1));
    manager.ReadScales();
    if (!manager.rangeLevels.empty() && manager.rangeLevels.size() != manager.ranges.size())
        std::abort();
    return 0;
}
