#pragma once
// Where a fuzz target puts its input for a reader that takes a file: a folder of the process's
// own under the system's temporary folder, removed when the process ends.

#include <cstddef>
#include <cstdint>
#include <filesystem>

// The process's folder, made on first use.
const std::filesystem::path& FuzzFolder();

// Writes the bytes to `name` in the process's folder (replacing it) and returns its path.
std::filesystem::path WriteFuzzFile(const std::filesystem::path& name, const uint8_t* data, size_t size);
