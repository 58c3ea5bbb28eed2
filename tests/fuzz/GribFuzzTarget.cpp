// Fuzz target of the GRIB forecasts: the bytes are a forecast file, loaded as the weather layer
// loads "gribdata.grb", its model run read as the weather update reads it, and each series
// looked up at its first time in the middle of its area.

#include "FuzzFiles.h"

#include "platform/chartengine/GribForecast.h"
#include "platform/chartengine/GribReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path file = WriteFuzzFile("gribdata.grb", data, size);
    long date = 0;
    long time = 0;
    chartengine::ReadGribReference(file, &date, &time);
    chartengine::GribForecast forecast;
    chartengine::ForecastLoadReport report;
    if (forecast.Load(file, &report) != chartengine::kOk)
        return 0;
    double south = 0, west = 0, north = 0, east = 0;
    forecast.Area(&south, &west, &north, &east);
    for (const auto& [code, series] : forecast.Series()) {
        double first = 0, second = 0;
        forecast.ValueAt(code, forecast.FirstTime(), (south + north) / 2, (west + east) / 2, &first, &second);
    }
    return 0;
}
