#pragma once
// Small GRIB forecasts for the weather tests, written through the same writer as the example
// forecast, and the shipped example itself.

#include "platform/chartengine/GribWriter.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace weatherfixtures {

// A field of shortName on a grid of columns x rows from (west, south) at step degrees, valued
// value(lat, lon) (NaN for a missing point), 20261211 00 UTC + stepHours.
chartengine::GribGridField Field(const std::string& shortName, double west, double south, double step,
                                 int columns, int rows, long stepHours,
                                 const std::function<double(double lat, double lon)>& value);

// Writes the messages of fields, one after the other; true when ecCodes took every one.
bool WriteGrib(const std::filesystem::path& file, const std::vector<chartengine::GribGridField>& fields);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);

std::filesystem::path ExampleForecast();  // data/gribdata.grb of the source tree

// Damaged and hostile messages, as a fuzzer found them.
// "GRIB" of edition 1 declaring a length of 1 byte, shorter than its own header.
std::string MessageShorterThanItsHeader();
// Edition 1 whose section 1 announces a grid and a bitmap section, the rest zeros.
std::string EmptySectionsAnnounced();
// A GRIB 1 precipitation total whose unit of time (68) is not in the table: asked for its step,
// ecCodes 2.28 reads past its table of units and divides by zero.
std::string DivisionByZeroInEcCodes();
// message (edition 2) with the big-endian number of width bytes at offset of its section.
std::string PatchedGrib2(std::string message, int section, size_t offset, uint64_t value, size_t width);

}  // namespace weatherfixtures
