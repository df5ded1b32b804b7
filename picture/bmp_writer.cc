/*
 * Builds uncompressed BMP files in memory, at 24 or 4 bits a pixel, from pixels given top row
 * first. Each writer rounds its row size up to four bytes, has fits refuse what the header fields
 * cannot hold, takes a zeroed file with headers from start_file, then fills the rows from the last
 * slot back. fits has to pass before start_file, whose sums are unchecked. An empty vector is the
 * one sign of failure.
 */
#include "picture/bmp_writer.h"

#include <new>

#include "header_out/irgb_palette.h"

namespace norvane_picture {

namespace {

constexpr std::uint64_t kHeaderBytes = 14 + 40;
constexpr std::uint64_t kMaxSide = 0x7FFFFFFF;

// Stores the low 16 bits low byte first by shifting, so the file is the same on a host of either
// byte order.
void put16(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}
void put32(std::uint8_t* at, std::uint32_t value) {
  put16(at, value & 0xFFFF);
  put16(at + 2, value >> 16);
}

// The file with its headers written and its pixel bytes zero; empty when its
// memory cannot be had.
std::vector<std::uint8_t> start_file(std::uint64_t width, std::uint64_t height, std::uint32_t bits,
                                     std::uint64_t stride, std::uint64_t table_entries) {
  const std::uint64_t offset = kHeaderBytes + 4 * table_entries;
  // Cannot wrap: fits has held offset plus image to kMaxBmpBytes, which also lets the casts below
  // keep the whole value.
  const std::uint64_t image = stride * height;
  std::vector<std::uint8_t> file;
  try {
    file.assign(offset + image, 0);
  } catch (const std::bad_alloc&) {
    return {};
  }
  // Fields not written below keep their zero, compression among them, which marks the pixels as
  // uncompressed.
  std::uint8_t* b = file.data();
  b[0] = 'B';
  b[1] = 'M';
  put32(b + 2, static_cast<std::uint32_t>(file.size()));
  put32(b + 10, static_cast<std::uint32_t>(offset));
  put32(b + 14, 40);
  put32(b + 18, static_cast<std::uint32_t>(width));
  // A positive height tells readers the bottom row is stored first, as the writers lay them.
  put32(b + 22, static_cast<std::uint32_t>(height));
  put16(b + 26, 1);
  put16(b + 28, bits);
  put32(b + 34, static_cast<std::uint32_t>(image));
  put32(b + 38, 2835);  // 72 dots per inch, in dots per metre
  put32(b + 42, 2835);
  put32(b + 46, static_cast<std::uint32_t>(table_entries));
  return file;
}

// Divides instead of multiplying, so no product can wrap. At 40000 by 40000 and 24 bits the stride
// is 120000, but only 107374 bytes a row would fit, so it is refused.
bool fits(std::uint64_t width, std::uint64_t height, std::uint64_t stride, std::uint64_t table_entries) {
  const std::uint64_t offset = kHeaderBytes + 4 * table_entries;
  return width <= kMaxSide && height <= kMaxSide && (height == 0 || stride <= (kMaxBmpBytes - offset) / height);
}

}  // namespace

std::vector<std::uint8_t> write_bmp24(std::uint64_t width, std::uint64_t height, const std::vector<std::uint8_t>& rgb) {
  // Counts whole pixels, then whole rows: 47 bytes at width 4 are 15 pixels, 3 rows, too few for a
  // height of 4.
  if (rgb.size() / 3 / (width == 0 ? 1 : width) < height) return {};
  return write_bmp24_from(width, height, rgb.data());
}

std::vector<std::uint8_t> write_bmp24_from(std::uint64_t width, std::uint64_t height, const std::uint8_t* rgb) {
  // Width 3 gives 9 bytes, rounded up to 12. A width large enough to wrap this is over kMaxSide,
  // so fits still refuses it.
  const std::uint64_t stride = (3 * width + 3) / 4 * 4;
  if (!fits(width, height, stride, 0)) return {};
  std::vector<std::uint8_t> file = start_file(width, height, 24, stride, 0);
  if (file.empty()) return file;
  for (std::uint64_t y = 0; y < height; ++y) {
    const std::uint8_t* in = rgb + 3 * width * y;
    // Row 0 lands in the last slot. The padding after each row is never written and stays zero.
    std::uint8_t* out = file.data() + kHeaderBytes + stride * (height - 1 - y);
    for (std::uint64_t x = 0; x < width; ++x, in += 3, out += 3) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
    }
  }
  return file;
}

std::vector<std::uint8_t> write_bmp24_of_codes(std::uint64_t width, std::uint64_t height,
                                               const std::vector<std::uint8_t>& codes) {
  const std::uint64_t stride = (3 * width + 3) / 4 * 4;
  if (!fits(width, height, stride, 0) || codes.size() / (width == 0 ? 1 : width) < height) return {};
  std::vector<std::uint8_t> file = start_file(width, height, 24, stride, 0);
  if (file.empty()) return file;
  // The 16 colours are looked up once, already in file order, so the pixel loop only copies.
  std::uint8_t bgr[16][3];
  for (std::uint8_t code = 0; code < 16; ++code) {
    const norvane::Rgb colour = norvane::irgb_colour(code);
    bgr[code][0] = colour.blue;
    bgr[code][1] = colour.green;
    bgr[code][2] = colour.red;
  }
  for (std::uint64_t y = 0; y < height; ++y) {
    const std::uint8_t* in = codes.data() + width * y;
    std::uint8_t* out = file.data() + kHeaderBytes + stride * (height - 1 - y);
    for (std::uint64_t x = 0; x < width; ++x, out += 3) {
      // The mask keeps the index inside the table: a code of 0x1F takes colour 15.
      const std::uint8_t* colour = bgr[in[x] & 0x0F];
      out[0] = colour[0];
      out[1] = colour[1];
      out[2] = colour[2];
    }
  }
  return file;
}

std::vector<std::uint8_t> write_bmp4(std::uint64_t width, std::uint64_t height, const std::vector<std::uint8_t>& codes) {
  // Two pixels share a byte, an odd last one taking its own: width 9 needs 5 bytes, padded to 8.
  const std::uint64_t stride = ((width + 1) / 2 + 3) / 4 * 4;
  if (!fits(width, height, stride, 16) || codes.size() / (width == 0 ? 1 : width) < height) return {};
  std::vector<std::uint8_t> file = start_file(width, height, 4, stride, 16);
  if (file.empty()) return file;
  for (std::uint8_t code = 0; code < 16; ++code) {
    const norvane::Rgb colour = norvane::irgb_colour(code);
    std::uint8_t* entry = file.data() + kHeaderBytes + 4 * code;
    entry[0] = colour.blue;
    entry[1] = colour.green;
    entry[2] = colour.red;
  }
  const std::uint64_t pixels = kHeaderBytes + 4 * 16;
  for (std::uint64_t y = 0; y < height; ++y) {
    const std::uint8_t* in = codes.data() + width * y;
    std::uint8_t* out = file.data() + pixels + stride * (height - 1 - y);
    for (std::uint64_t x = 0; x < width; ++x) {
      const std::uint8_t code = in[x] & 0x0F;
      // OR works because the bytes start at zero. Codes 15, 14, 13 become 0xFE, 0xD0, the unused
      // low nibble staying zero.
      out[x / 2] |= x % 2 == 0 ? static_cast<std::uint8_t>(code << 4) : code;
    }
  }
  return file;
}

}  // namespace norvane_picture
