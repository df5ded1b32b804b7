/*
 * Decodes the 54 header bytes of a BMP file, holds the memory for its pixels and works out how its
 * rows are walked. Fields are joined byte by byte, so the host's byte order and alignment do not
 * matter. The pixel buffer keeps its size in its deleter, which hands both back to the platform
 * layer on release.
 */
#include "bitmap/bitmap.h"

#include "platform/memory.h"

namespace norvane {

namespace {

std::uint16_t u16_at(const std::uint8_t* bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

std::uint32_t u32_at(const std::uint8_t* bytes, std::size_t offset) {
  // Widening before the shift keeps a top byte of 0x80 or more out of the sign bit of int.
  return static_cast<std::uint32_t>(bytes[offset]) |
         (static_cast<std::uint32_t>(bytes[offset + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[offset + 2]) << 16) |
         (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

std::int32_t s32_at(const std::uint8_t* bytes, std::size_t offset) {
  const std::uint32_t u = u32_at(bytes, offset);
  // Two's complement without relying on an implementation-defined cast.
  return u <= 0x7fffffffu ? static_cast<std::int32_t>(u)
                          : -static_cast<std::int32_t>(~u) - 1;
}

}  // namespace

BitmapHeader parse_bitmap_header(const std::uint8_t* bytes) {
  BitmapHeader h;
  h.bfType[0] = bytes[0];
  h.bfType[1] = bytes[1];
  h.bfSize = u32_at(bytes, 2);
  h.bfReserved1 = u16_at(bytes, 6);
  h.bfReserved2 = u16_at(bytes, 8);
  h.bfOffBits = u32_at(bytes, 10);
  h.biSize = u32_at(bytes, 14);
  h.biWidth = s32_at(bytes, 18);
  h.biHeight = s32_at(bytes, 22);
  h.biPlanes = u16_at(bytes, 26);
  h.biBitCount = u16_at(bytes, 28);
  h.biCompression = u32_at(bytes, 30);
  h.biSizeImage = u32_at(bytes, 34);
  h.biXPelsPerMeter = s32_at(bytes, 38);
  h.biYPelsPerMeter = s32_at(bytes, 42);
  h.biClrUsed = u32_at(bytes, 46);
  h.biClrImportant = u32_at(bytes, 50);
  return h;
}

void PixelRelease::operator()(std::uint8_t* data) const { release_large_buffer(data, size); }

bool allocate_pixel_array(std::uint64_t size, PixelArray* pixels) {
  // The old array is released first, so a failed or zero-size request leaves it empty with size()
  // 0.
  pixels->data = std::unique_ptr<std::uint8_t[], PixelRelease>();
  if (size == 0) return true;
  std::uint8_t* data = allocate_large_buffer(size);
  if (data == nullptr) return false;
  pixels->data = std::unique_ptr<std::uint8_t[], PixelRelease>(data, PixelRelease{size});
  return true;
}

RowLayout row_layout(const BitmapHeader& header) {
  RowLayout layout;
  // Widened before negation, since the lowest 32-bit height has no positive 32-bit counterpart.
  const std::int64_t height = header.biHeight;
  layout.top_down = height < 0;
  layout.rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
  const std::uint64_t width = header.biWidth < 0 ? 0 : static_cast<std::uint64_t>(header.biWidth);
  // Rows are padded to 4-byte units: 5 pixels at 4 bits take 20 bits, and (20 + 31) / 32 * 4 = 4
  // bytes.
  layout.stride = (width * header.biBitCount + 31) / 32 * 4;
  // An odd last pixel is dropped: width 5 gives 2.
  layout.bytes_written = width / 2;
  // A 24-bit row line packs two pixels of three bytes into each constant.
  layout.bytes_read = header.biBitCount == 24 ? 6 * layout.bytes_written : layout.bytes_written;
  return layout;
}

}  // namespace norvane
