// varnik-gribread fields|reference GRIB-FILE ANSWER-FILE
// Reads a GRIB file with ecCodes for the program that started it and writes what it read to the
// answer file (GribAnswer.h). It runs apart so that a file that makes ecCodes abort, fault or
// loop ends this process only; a failed check of ecCodes' own is written to the answer first.
// It ends with its parent.

#include "platform/chartengine/GribAnswer.h"

#include <eccodes.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

constexpr int kFailedCheckExit = 3;

std::FILE* answerFile = nullptr;

void FailedCheck(const char* message)
{
    chartengine::GribAnswerWriter(answerFile).FailedCheck(message);
    _exit(kFailedCheckExit);
}

}  // namespace

// Under AddressSanitizer (the test builds) a fault ends this process by its signal, as it does
// in the program's own build, so that the program names the same reason.
extern "C" const char* __asan_default_options()
{
    return "handle_sigfpe=0:handle_segv=0:handle_sigbus=0:handle_abort=0";
}

int main(int argc, char** argv)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const bool fields = argc == 4 && std::strcmp(argv[1], "fields") == 0;
    if (argc != 4 || (!fields && std::strcmp(argv[1], "reference") != 0)) {
        std::fprintf(stderr, "usage: varnik-gribread fields|reference GRIB-FILE ANSWER-FILE\n");
        return 2;
    }
    answerFile = std::fopen(argv[3], "wb");
    if (!answerFile)
        return 1;
    codes_set_codes_assertion_failed_proc(FailedCheck);

    chartengine::GribAnswerWriter answer(answerFile);
    chartengine::ForecastLoadReport report;
    chartengine::HResult result = chartengine::kOk;
    if (fields) {
        result = chartengine::ReadGribFields(
            argv[2], &report, [&](chartengine::GribMessageField&& field) { answer.Field(field); },
            [&](int32_t message) { answer.Message(message); });
    } else {
        long date = 0, time = 0;
        result = chartengine::ReadGribReference(argv[2], &date, &time);
        answer.Reference(date, time);
    }
    answer.End(result, report);
    return std::fclose(answerFile) == 0 ? 0 : 1;
}
