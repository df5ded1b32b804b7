#ifndef NORVANE_PREP_PREP_FILES_H_
#define NORVANE_PREP_PREP_FILES_H_

#include <cstdint>
#include <string>
#include <vector>

namespace norvane_prep {

/// The whole content of the input `path` in `*bytes`; false with a text when
/// it cannot be opened or read, is a folder, or is too large to be a picture
/// read here (then the text is the picture library's, after the name).
bool read_input(const std::string& path, std::vector<std::uint8_t>* bytes, std::string* err);

/// False with a text when the bitmap may not go to `output`, before anything
/// is read: "-" while standard output is a terminal or the input's file, or a
/// name whose replacement would replace the input (links followed).
bool check_output_target(const std::string& output, const std::string& input, std::string* err);

/// Writes `bmp` to `output`, "-" for standard output: a file whole or not at
/// all, through a temporary file moved over the target.
bool write_output(const std::string& output, const std::vector<std::uint8_t>& bmp, std::string* err);

}  // namespace norvane_prep

#endif  // NORVANE_PREP_PREP_FILES_H_
