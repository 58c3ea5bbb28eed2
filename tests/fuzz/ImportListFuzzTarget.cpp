// Fuzz target of the import lists: the bytes after the first are a ".lst" file imported into an
// emptied data set, as Copy IN of a list does; the first byte chooses the kinds taken (bit 0
// tracks, 1 routes, 2 symbols, 3 lines, 4 depths instead, 5 depths within an area).

#include "FuzzDataSet.h"
#include "FuzzFiles.h"

#include "userdata/ImportList.h"
#include "userdata/UserDatabase.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EmptyFuzzDataSet();
    if (size < 1)
        return 0;
    const uint8_t kinds = data[0];
    ListImportChoice choice;
    choice.tracks = kinds & 1;
    choice.routes = kinds & 2;
    choice.symbols = kinds & 4;
    choice.lines = kinds & 8;
    choice.depths = kinds & 16;
    if (kinds & 32)
        choice.depthArea = cmgbase::GeoRect{-100000000, -100000000, 100000000, 100000000};
    ImportList(WriteFuzzFile("list.lst", data + 1, size - 1), choice);
    return 0;
}
