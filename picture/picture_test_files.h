#ifndef NORVANE_PICTURE_PICTURE_TEST_FILES_H_
#define NORVANE_PICTURE_PICTURE_TEST_FILES_H_

// What the picture library's tests share: the test pictures and the
// converter's view of a bitmap.

#include <cstdint>
#include <string>
#include <vector>

namespace norvane_picture_test {

using Bytes = std::vector<std::uint8_t>;

/// The bytes of the test picture `name` (under picture/testdata, or
/// "examples/..." from the project's root); empty when it cannot be read.
Bytes picture_bytes(const std::string& name);

/// The header the converter writes for the bitmap `bmp` under the macro
/// `macro`, LF line ends; the converter's refusal text instead when it
/// refuses the bitmap.
std::string converted_header(const Bytes& bmp, const std::string& macro);

/// The colour code the converter gives each pixel of the 24-bit bitmap
/// `bmp`, or the indices of the 4-bit one, top row first.
Bytes bitmap_codes(const Bytes& bmp);

}  // namespace norvane_picture_test

#endif  // NORVANE_PICTURE_PICTURE_TEST_FILES_H_
