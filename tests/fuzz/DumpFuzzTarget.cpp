// Fuzz target of the object and depth dumps: the bytes after the first are a "varnv.dat" packed
// into a backup archive and restored into an emptied data set with Copy IN, as a user restores
// a backup; the first byte chooses what is restored (bit 0 depths, else the objects of bits 1
// tracks, 2 routes, 3 symbols, 4 lines; bit 5 only within an area).

#include "FuzzDataSet.h"
#include "FuzzFiles.h"

#include "platform/zip/WorkArchive.h"
#include "userdata/TransferUserData.h"
#include "userdata/UserDatabase.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EmptyFuzzDataSet();
    if (size < 1)
        return 0;
    const uint8_t choice = data[0];
    const std::filesystem::path dump = WriteFuzzFile("varnv.dat", data + 1, size - 1);
    TransferFile = FuzzFolder() / "Data" / "dump.zip";
    if (platform::zip::PackWorkFile(TransferFile, dump, "") != platform::zip::ArchiveOk)
        std::abort();
    TransferArea = {};
    if (choice & 32)
        TransferArea = {-30 * 600000, 60 * 600000, -20 * 600000, 40 * 600000,
                        {-200000000, -100000000, 200000000, 300000000}};
    const bool depths = choice & 1;
    TransferUserData(false, false, false, false, choice & 32, !depths && (choice & 2), !depths && (choice & 4),
                     !depths && (choice & 8), !depths && (choice & 16), depths);
    return 0;
}
