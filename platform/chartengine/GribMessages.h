#pragma once
// Splits a GRIB file into its messages before ecCodes sees any byte of them: each message's
// declared length must fit the bytes left in the file and hold exactly its sections, so that
// ecCodes is only ever handed a message whose frame is sound (a damaged or hostile header
// would otherwise have it copy past its buffers or allocate what the header says).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace chartengine {

class GribMessages {
public:
    explicit GribMessages(const std::filesystem::path& file);

    // The file opened and beginning with "GRIB": a file with a header before its first message
    // is not one of ours.
    bool IsGrib() const { return grib_; }
    uint64_t Size() const { return size_; }

    enum class Next { kMessage, kEnd, kDamaged };
    // The next message's bytes (bytes between messages are skipped, as GRIB readers do);
    // kDamaged with why when its frame does not hold together, and reading ends there.
    Next Read(std::string* message, std::string* why);

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> in_;
    uint64_t size_ = 0;
    bool grib_ = false;
};

// Why the frame of a whole message (from "GRIB" to "7777") does not hold together; empty when
// it does.
std::string GribFrameFault(const std::string& message);

}  // namespace chartengine
