/*
 * Runs the GRIB reading in a child process and turns how that process ended into one plain reason.
 * Read starts the reading program with a mode, the GRIB file and a temporary answer file, and
 * passes endAfter the time limit in milliseconds, taking its result as overtime. It then parses
 * the answer through ReadGribAnswer, handing each field to take, and combines the exit status with
 * the answer's flags into stop. ReadGribFieldsApart and ReadGribReferenceApart map that Reading
 * onto a load report or onto a run's date and time.
 */
#include "platform/chartengine/GribReadProcess.h"

#include "platform/chartengine/GribAnswer.h"
#include "platform/system/ChildProcess.h"

#include <QDir>
#include <QTemporaryFile>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <memory>
#include <new>
#include <sys/wait.h>

namespace chartengine {

namespace {

// A forecast file is read in well under a second per megabyte; the rest is the start.
constexpr int kReadSeconds = 20;
// One mebibyte per second on top of kReadSeconds: a 50 MiB file gets 20 + 50 = 70 s.
constexpr uintmax_t kBytesPerSecond = 1u << 20;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct Reading {
    GribAnswer answer;
    std::string stop;  // why the reading process did not come to its end; empty when it did
};

std::string SignalWords(int signal)
{
    switch (signal) {
    case SIGFPE: return "an arithmetic fault (SIGFPE)";
    case SIGSEGV: return "a memory fault (SIGSEGV)";
    case SIGBUS: return "a memory fault (SIGBUS)";
    case SIGABRT: return "an abort (SIGABRT)";
    default: return "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    }
}

Reading Read(const char* mode, const std::filesystem::path& file, int seconds,
             const std::function<void(GribMessageField&&)>& take)
{
    Reading reading;
    const std::filesystem::path program = GribReadProgram();
    // The answer file must outlive the child and the parse below, so it lives for the whole call
    // and goes with it.
    QTemporaryFile answerFile(QDir::tempPath() + "/varnik-gribread-XXXXXX");
    if (!answerFile.open()) {
        reading.stop = "the GRIB reader has no room for its answer in " + QDir::tempPath().toStdString();
        return reading;
    }
    const std::string answerPath = answerFile.fileName().toStdString();
    // Zero or less asks for a limit from the file's size; an unknown size counts as 0 bytes, which
    // gives the bare 20 s.
    if (seconds <= 0) {
        std::error_code unknown;
        const uintmax_t bytes = std::filesystem::file_size(file, unknown);
        seconds = GribReadSeconds(unknown ? 0 : bytes);
    }
    platform::ChildProcess reader;
    if (!reader.start(std::vector<std::string>{program.string(), mode, file.string(), answerPath})) {
        reading.stop = "the GRIB reader " + program.string() + " cannot be started";
        return reading;
    }
    const bool overtime = reader.endAfter(seconds * 1000);
    bool fits = true;
    // When the answer cannot be opened, reading.answer keeps its defaults; a clean exit without
    // the end flag then falls to the last case below.
    if (const std::unique_ptr<std::FILE, FileCloser> in{std::fopen(answerPath.c_str(), "rb")}) {
        try {
            // An answer too large to hold in memory is caught here, so it becomes a reason rather
            // than ending this program.
            ReadGribAnswer(in.get(), take, &reading.answer);
        } catch (const std::bad_alloc&) {
            fits = false;
        }
    }
    const int status = reader.waitStatus();
    // The first matching case wins. Memory, overtime and a failed ecCodes check are named before
    // any signal the status shows. A broken answer comes before a missing end or a nonzero exit
    // code.
    if (!fits)
        reading.stop = "the forecast does not fit in this computer's memory";
    else if (overtime)
        reading.stop = "the GRIB reader did not finish within " + std::to_string(seconds) + " s";
    else if (!reading.answer.failedCheck.empty())
        reading.stop = "ecCodes failed one of its own checks (" + reading.answer.failedCheck + ")";
    else if (WIFSIGNALED(status))
        reading.stop = "the GRIB reader was stopped by " + SignalWords(WTERMSIG(status));
    else if (reading.answer.broken)
        reading.stop = "the GRIB reader's answer does not hold together";
    else if (!reading.answer.ended || WEXITSTATUS(status) != 0)
        reading.stop = "the GRIB reader ended with code " + std::to_string(WEXITSTATUS(status)) + " before its report";
    return reading;
}

}  // namespace

int GribReadSeconds(uintmax_t fileBytes)
{
    // The size share is capped at 3600 s, so the limit never exceeds 3620 s; 2 GiB of data gives
    // 20 + 2048 s.
    return kReadSeconds + static_cast<int>(std::min<uintmax_t>(fileBytes / kBytesPerSecond, 3600));
}

std::filesystem::path GribReadProgram()
{
    std::error_code error;
    // On failure self is empty, its parent path is empty too, and the build's own path is used.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path beside = self.parent_path() / kGribReadProgramName;
    if (!error && std::filesystem::exists(beside, error))
        return beside;
    return VARNIK_GRIBREAD_BUILT;
}

HResult ReadGribFieldsApart(const std::filesystem::path& file, ForecastLoadReport* report,
                            const std::function<void(GribMessageField&&)>& take, int seconds)
{
    Reading reading = Read("fields", file, seconds, take);
    ForecastLoadReport& out = *report;
    // The report keeps what the answer counted even when reading stopped, so fields handed to take
    // before the stop stay accounted for.
    out = std::move(reading.answer.report);
    if (reading.stop.empty())
        return reading.answer.result;
    out.messages = reading.answer.message;
    // max with 1 makes a stop before any message read "message 1: ...".
    out.damage = "message " + std::to_string(std::max(reading.answer.message, 1)) + ": " + reading.stop;
    out.skipped.push_back(out.damage);
    // kOk so the caller keeps the fields read before the stop; the damage text carries the reason.
    return kOk;
}

HResult ReadGribReferenceApart(const std::filesystem::path& file, long* date, long* time, std::string* why)
{
    // The fields are discarded; only the reference date and time are wanted, within the size-based
    // limit.
    const Reading reading = Read("reference", file, 0, [](GribMessageField&&) {});
    if (why)
        *why = reading.stop;
    if (!reading.stop.empty())
        return kAbort;
    *date = reading.answer.date;
    *time = reading.answer.time;
    return reading.answer.result;
}

}  // namespace chartengine
