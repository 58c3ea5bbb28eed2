// Fuzz target of the GRIB forecasts: the bytes are a forecast file, read as the GRIB reading
// program (tools/GribRead.cpp) reads every forecast the program is handed: its model run, then
// each message's field. The reading runs here in the fuzzer's own process, so that each input
// takes milliseconds and the fuzzer sees the code it reaches.
//
// The run goes on past what the reading program survives, so that it keeps searching the
// project's own code: a failed check of ecCodes' own, which ends the reading program with its
// reason, ends the input here; what ecCodes held then stays behind, and ecCodes' own leaks are
// not reported. An allocation beyond 2 GB comes back empty, as on a machine without the memory,
// and ecCodes reports it through that check.

#include "FuzzFiles.h"

#include "platform/chartengine/GribReader.h"

#include <eccodes.h>

#include <cstddef>
#include <cstdint>

namespace {

struct FailedCheck {};

void EndInput(const char*)
{
    throw FailedCheck{};
}

}  // namespace

extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1:max_allocation_size_mb=2048";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libeccodes\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    codes_set_codes_assertion_failed_proc(EndInput);
    const std::filesystem::path file = WriteFuzzFile("gribdata.grb", data, size);
    try {
        long date = 0;
        long time = 0;
        chartengine::ReadGribReference(file, &date, &time);
        chartengine::ForecastLoadReport report;
        size_t values = 0;
        chartengine::ReadGribFields(file, &report,
                                    [&values](chartengine::GribMessageField&& field) { values += field.values.size(); });
    } catch (const FailedCheck&) {
    }
    return 0;
}
