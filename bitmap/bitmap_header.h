#ifndef NORVANE_BITMAP_BITMAP_HEADER_H_
#define NORVANE_BITMAP_BITMAP_HEADER_H_

#include <cstddef>
#include <cstdint>

namespace norvane {

/// The BMP file header and the 40-byte information header that follows it,
/// as the 54 bytes at the start of the file hold them.
struct BitmapHeader {
  std::uint8_t bfType[2] = {0, 0};
  std::uint32_t bfSize = 0;
  std::uint16_t bfReserved1 = 0;
  std::uint16_t bfReserved2 = 0;
  std::uint32_t bfOffBits = 0;
  std::uint32_t biSize = 0;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;
  std::uint16_t biPlanes = 0;
  std::uint16_t biBitCount = 0;
  std::uint32_t biCompression = 0;
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
};

/// Bytes in the two headers together, where the colour table would begin.
constexpr std::size_t kBitmapHeaderBytes = 54;

/// Decodes the little-endian fields from the first kBitmapHeaderBytes bytes.
BitmapHeader parse_bitmap_header(const std::uint8_t* bytes);

}  // namespace norvane

#endif  // NORVANE_BITMAP_BITMAP_HEADER_H_
