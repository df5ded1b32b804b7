#ifndef NORVANE_BITMAP_BITMAP_H_
#define NORVANE_BITMAP_BITMAP_H_

#include <cstddef>
#include <cstdint>
#include <memory>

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

/// Gives a pixel buffer back to the platform layer it came from.
struct PixelRelease {
  std::uint64_t size = 0;
  void operator()(std::uint8_t* data) const;
};

/// The pixel array exactly as the file stores it, bottom row first unless
/// the height is negative.
struct PixelArray {
  std::unique_ptr<std::uint8_t[], PixelRelease> data;  ///< Its release knows the size.
  /// Bytes in the array.
  std::uint64_t size() const { return data ? data.get_deleter().size : 0; }
};

/// Makes `*pixels` an uninitialised array of `size` bytes, without throwing;
/// false when the memory cannot be had. A size of 0 needs no memory.
bool allocate_pixel_array(std::uint64_t size, PixelArray* pixels);

/// What the reader hands to the writer.
struct LoadedBitmap {
  BitmapHeader header;
  PixelArray pixels;
};

/// The geometry of the row walk, derived from a header in 64 bits.
struct RowLayout {
  std::uint64_t rows = 0;            ///< |biHeight|.
  std::uint64_t stride = 0;          ///< Bytes between the starts of stored rows.
  std::uint64_t bytes_written = 0;   ///< Bytes each row line lists: biWidth / 2.
  std::uint64_t bytes_read = 0;      ///< Bytes the writer reads from each row.
  bool top_down = false;             ///< Stored top row first (negative height).
};

/// Returns the row walk of a 4- or 24-bit header whose width is not negative.
RowLayout row_layout(const BitmapHeader& header);

}  // namespace norvane

#endif  // NORVANE_BITMAP_BITMAP_H_
