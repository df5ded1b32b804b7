#ifndef NORVANE_FRONTEND_PICTURE_FILE_H_
#define NORVANE_FRONTEND_PICTURE_FILE_H_

#include <cstdint>
#include <string>
#include <vector>

namespace norvane_frontend {

/// True when `path` asks for standard input ("-").
bool is_standard_input(const std::string& path);

/// The whole content of the picture file `path` in `*bytes` ("-" for
/// standard input), a file's size checked before it is read, a pipe's as it
/// is read; false with a text when it cannot be opened or read, is a
/// folder, is too large to be a picture read here or to be held (then the
/// text follows the name).
bool read_picture_file(const std::string& path, std::vector<std::uint8_t>* bytes, std::string* err);

}  // namespace norvane_frontend

#endif  // NORVANE_FRONTEND_PICTURE_FILE_H_
