// Fuzz target of the backup archives: the bytes after the first are an archive whose entry
// "varnv.dat" is unpacked, under an unpacking limit of 1 MB so that a small archive can be a
// bomb, and read as an object dump; bit 0 of the first byte gives the password "secret".

#include "FuzzFiles.h"

#include "platform/zip/WorkArchive.h"
#include "userdata/ObjectDump.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace {

constexpr std::uintmax_t UnpackLimit = std::uintmax_t{1} << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::filesystem::path archive = WriteFuzzFile("backup.zip", data + 1, size - 1);
    const std::filesystem::path out = FuzzFolder() / "out";
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    const char* password = (data[0] & 1) ? "secret" : "";
    if (platform::zip::UnpackWorkFile(archive, out, password, UnpackLimit) == platform::zip::ArchiveOk)
        ReadObjectDump(out / platform::zip::WorkEntryName, [](DumpEntry&&) {});
    return 0;
}
