#ifndef NORVANE_PLATFORM_INPUT_FILE_H_
#define NORVANE_PLATFORM_INPUT_FILE_H_

#include <cstdint>
#include <cstdio>
#include <string>

namespace norvane {

/// Seeks to the end of `file` and reports the position there as its length,
/// in 64 bits so that files of 4 GiB and more are measured exactly.
bool file_length(std::FILE* file, std::uint64_t* length);

/// Seeks to `offset` bytes from the start of `file`.
bool seek_from_start(std::FILE* file, std::uint64_t offset);

/// True when `path` names an existing directory.
bool is_directory(const std::string& path);

}  // namespace norvane

#endif  // NORVANE_PLATFORM_INPUT_FILE_H_
