#pragma once
// What the GRIB reading process hands the program, in a file of records in this machine's own
// byte order: one as each message is begun and one per field read, then the report; or, when ecCodes fails one of its own
// checks, that check. Each record is flushed as it is written, so that the fields read before
// the process was stopped are kept.

#include "platform/chartengine/GribReader.h"

#include <cstdio>
#include <functional>
#include <string>

namespace chartengine {

class GribAnswerWriter {
public:
    explicit GribAnswerWriter(std::FILE* out) : out_(out) {}
    // The number of the message about to be read.
    void Message(int32_t number);
    void Field(const GribMessageField& field);
    void Reference(long date, long time);
    void End(HResult result, const ForecastLoadReport& report);
    // ecCodes' text of a failed check; the process ends after it.
    void FailedCheck(const char* message);

private:
    std::FILE* out_;
};

struct GribAnswer {
    bool ended = false;            // the report came: the process read the file to its end
    bool broken = false;           // a record did not hold together
    HResult result = kOk;
    ForecastLoadReport report;
    int32_t message = 0;           // the number of the last message begun
    long date = 0, time = 0;       // the model run, when asked for
    std::string failedCheck;       // ecCodes' text, when it stopped on one of its checks
};

// Reads the records of in into answer, handing each field to take; a field whose grid or values
// do not hold together ends the reading as broken.
void ReadGribAnswer(std::FILE* in, const std::function<void(GribMessageField&&)>& take, GribAnswer* answer);

}  // namespace chartengine
