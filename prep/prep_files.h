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

}  // namespace norvane_prep

#endif  // NORVANE_PREP_PREP_FILES_H_
