#pragma once
// Reads the messages of a GRIB file (editions 1 and 2) with ecCodes and hands over each field
// of a forecast quantity on a regular latitude / longitude grid, rearranged south row first and
// west column first, in the file's own units. Other grids and quantities are reported and
// skipped.

#include "platform/chartengine/GribForecast.h"

#include <functional>

namespace chartengine {

// The most points of a grid read: a tenth of a degree round the globe (3600 x 1801), and a
// bound on what a message's declared grid may make the reader allocate.
inline constexpr long kMaxGridPoints = 6'500'000;
// The most points of all the grids of a file of fileBytes: constant fields store no values, so
// that a small file could declare any number of them; real forecasts hold far fewer points than
// 64 a byte.
inline constexpr uint64_t MaxFilePoints(uint64_t fileBytes)
{
    return 20'000'000 + 64 * fileBytes;
}

struct GribMessageField {
    int32_t code = 0;            // forecast parameter code
    int component = 0;           // 0 first, 1 second (northward) component
    std::string shortName;
    long edition = 2;
    ForecastGrid grid;
    std::vector<float> values;   // NaN = missing
    double scale = 1;            // to the forecast's unit (mm/h for precipitation)
    long dataDate = 0, dataTime = 0;          // the model run, UTC
    long validityDate = 0, validityTime = 0;  // UTC
    long stepHours = 0;          // hours from the run to the valid time
};

// kAbort when the file is missing or not GRIB from its first byte on; otherwise kOk whatever
// the messages held (report counts and lists them). begun, when given, hears the number of
// each message before ecCodes reads it.
HResult ReadGribFields(const std::filesystem::path& file, ForecastLoadReport* report,
                       const std::function<void(GribMessageField&&)>& take,
                       const std::function<void(int32_t message)>& begun = {});

}  // namespace chartengine

namespace chartengine {

// The model run (UTC yyyymmdd, hhmm) of the file's first message; kAbort when it has none or
// is not GRIB from its first byte on.
HResult ReadGribReference(const std::filesystem::path& file, long* date, long* time);

}  // namespace chartengine
