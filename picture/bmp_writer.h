#ifndef NORVANE_PICTURE_BMP_WRITER_H_
#define NORVANE_PICTURE_BMP_WRITER_H_

#include <cstdint>
#include <vector>

namespace norvane_picture {

/// The largest file the writers make: bfSize is 32 bits.
constexpr std::uint64_t kMaxBmpBytes = 0xFFFFFFFFu;

/// The bytes of a 24-bit BMP of `width` by `height` pixels, given as RGB
/// bytes in `rgb`, top row first: the 40-byte information header, rows
/// bottom first in blue-green-red order padded to four bytes, bfSize and
/// biSizeImage filled in, 72 dots per inch. Empty when the file would pass
/// kMaxBmpBytes, the width or height is over 2^31 - 1, `rgb` is short or the
/// memory cannot be had.
std::vector<std::uint8_t> write_bmp24(std::uint64_t width, std::uint64_t height, const std::vector<std::uint8_t>& rgb);

/// As write_bmp24, from `width` * `height` RGB pixels at `rgb`, which the
/// caller vouches for.
std::vector<std::uint8_t> write_bmp24_from(std::uint64_t width, std::uint64_t height, const std::uint8_t* rgb);

/// As write_bmp24, each pixel the colour of its colour code in `codes` (one a
/// pixel, top row first).
std::vector<std::uint8_t> write_bmp24_of_codes(std::uint64_t width, std::uint64_t height,
                                               const std::vector<std::uint8_t>& codes);

/// The bytes of a 4-bit BMP of `width` by `height` pixels whose colour codes
/// (0 to 15) are `codes`, one a pixel, top row first: the colour table is the
/// 16 colour-code colours, so each index is its code; two pixels a byte, the
/// left one in the high nibble. Empty as for write_bmp24.
std::vector<std::uint8_t> write_bmp4(std::uint64_t width, std::uint64_t height, const std::vector<std::uint8_t>& codes);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_BMP_WRITER_H_
