// Fuzz target of the replay files: the bytes are a day's "yymmdd.rpl", read record by record
// from its start as the replay does.

#include "FuzzFiles.h"

#include "userdata/ReplayFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReplayReader reader;
    if (!reader.open(WriteFuzzFile("260101.rpl", data, size)))
        std::abort();
    ReplayRecord record;
    size_t records = 0;
    while (reader.next(record))
        ++records;
    if (records > size / sizeof record)
        std::abort();
    return 0;
}
