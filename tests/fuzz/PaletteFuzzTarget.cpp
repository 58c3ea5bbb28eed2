// Fuzz target of the palette files: the bytes after the first are a presentation's ".pal" file,
// whose colour list of the scheme the first byte chooses is read as a chart palette is built.

#include "FuzzFiles.h"

#include "chart/PaletteFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int32_t scheme = int32_t(data[0] % 6);
    const std::filesystem::path file = WriteFuzzFile("Presentation.pal", data + 1, size - 1);
    std::vector<chartengine::ColourEntry> colours;
    int32_t startIndex = 0;
    const int32_t count = ParsePaletteFile(scheme, "Presentation", colours, startIndex, file);
    if (count != int32_t(colours.size()))
        std::abort();
    return 0;
}
