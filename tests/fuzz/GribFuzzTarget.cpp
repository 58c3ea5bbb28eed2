// Fuzz target of the GRIB forecasts: the bytes are a forecast file, read as the GRIB reading
// program (tools/GribRead.cpp) reads every forecast the program is handed: its model run, then
// each message's field. The reading runs here in the fuzzer's own process, so that each input
// takes milliseconds and the fuzzer sees the code it reaches.

#include "FuzzFiles.h"

#include "platform/chartengine/GribReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path file = WriteFuzzFile("gribdata.grb", data, size);
    long date = 0;
    long time = 0;
    chartengine::ReadGribReference(file, &date, &time);
    chartengine::ForecastLoadReport report;
    size_t values = 0;
    chartengine::ReadGribFields(file, &report,
                                [&values](chartengine::GribMessageField&& field) { values += field.values.size(); });
    return 0;
}
