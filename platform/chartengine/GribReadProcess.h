#pragma once
// Reads a GRIB file as ReadGribFields and ReadGribReference do, in a process of its own (the
// program "varnik-gribread" installed beside this one) within a time limit: a file that makes
// ecCodes abort, fault or loop ends that process, and the report says why in plain words; the
// program goes on.

#include "platform/chartengine/GribReader.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace chartengine {

inline constexpr char kGribReadProgramName[] = "varnik-gribread";

// As ReadGribFields, within seconds (0: GribReadSeconds of the file's size). A reading process
// that did not come to the file's end leaves the fields it read, and its reason as the report's
// damage ("message N: ...", N the message it was on).
HResult ReadGribFieldsApart(const std::filesystem::path& file, ForecastLoadReport* report,
                            const std::function<void(GribMessageField&&)>& take, int seconds = 0);

// As ReadGribReference; kAbort as well when the reading process did not come to an end (why
// says how it ended, when given).
HResult ReadGribReferenceApart(const std::filesystem::path& file, long* date, long* time, std::string* why = nullptr);

// The reading program: beside the running program, else where this build made it.
std::filesystem::path GribReadProgram();

// Seconds a file of this size may take to read.
int GribReadSeconds(uintmax_t fileBytes);

}  // namespace chartengine
