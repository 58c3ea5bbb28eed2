/*
 * Keeps each process's fuzz inputs in one folder under the system's temporary folder, made on the
 * first FuzzFolder call and removed at exit; WriteFuzzFile ends the process on any write failure.
 */
#include "FuzzFiles.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

std::filesystem::path MadeFolder;

void RemoveFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(MadeFolder, ignored);
}

}  // namespace

const std::filesystem::path& FuzzFolder()
{
    if (MadeFolder.empty()) {
        // The process id keeps parallel fuzzing processes apart, and a leftover folder of an
        // earlier process with the same id is removed first.
        MadeFolder = std::filesystem::temp_directory_path() / ("varnik-fuzz-" + std::to_string(getpid()));
        std::filesystem::remove_all(MadeFolder);
        std::filesystem::create_directories(MadeFolder);
        std::atexit(RemoveFolder);
    }
    return MadeFolder;
}

std::filesystem::path WriteFuzzFile(const std::filesystem::path& name, const uint8_t* data, size_t size)
{
    const std::filesystem::path path = FuzzFolder() / name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    // An empty input skips fwrite and leaves an empty file.
    if (size > 0 && std::fwrite(data, size, 1, file) != 1)
        std::abort();
    std::fclose(file);
    return path;
}
