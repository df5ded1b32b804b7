/*
 * Reads test pictures from the source tree and shows tests what the converter makes of a finished
 * bitmap. Both bitmap helpers first pass the bytes through check_bitmap_start, which fills the
 * header they work from; one then has the header text written, the other walks the rows itself.
 */
#include "picture/picture_test_files.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "bitmap/bitmap_checks.h"
#include "reader/pixel_array.h"
#include "bitmap/row_layout.h"
#include "header_out/colour.h"
#include "writer/header_text.h"

namespace norvane_picture_test {

Bytes picture_bytes(const std::string& name) {
  // Searching backwards from position 0 can match only there, so this tests for a prefix.
  const std::string path = name.rfind("examples/", 0) == 0 ? std::string(NORVANE_SOURCE_DIR) + "/" + name
                                                           : std::string(NORVANE_SOURCE_DIR) + "/picture/testdata/" + name;
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string converted_header(const Bytes& bmp, const std::string& macro) {
  norvane::LoadedBitmap bitmap;
  std::string err;
  // The order matters: the size check works on the header that the start check has just filled.
  if (!norvane::check_bitmap_start(bmp.data(), bmp.size(), &bitmap.header, &err) ||
      !norvane::check_bitmap_sizes(bitmap.header, bmp.size(), &err)) {
    return err;
  }
  const std::uint64_t pixels = bitmap.header.biSizeImage;
  if (!norvane::allocate_pixel_array(pixels, &bitmap.pixels)) return "no memory";
  if (pixels > 0) std::memcpy(bitmap.pixels.data.get(), bmp.data() + bitmap.header.bfOffBits, pixels);
  std::string text;
  norvane::write_header_text(macro, bitmap, "\n", [&text](const char* piece, std::size_t n) {
    text.append(piece, n);
    return true;
  });
  return text;
}

Bytes bitmap_codes(const Bytes& bmp) {
  norvane::BitmapHeader header;
  std::string err;
  if (!norvane::check_bitmap_start(bmp.data(), bmp.size(), &header, &err)) return {};
  const std::uint64_t width = static_cast<std::uint64_t>(header.biWidth);
  const std::uint64_t height = static_cast<std::uint64_t>(header.biHeight);
  // Rows are padded to a multiple of 4 bytes: at width 5, a 4-bit row's 3 bytes take 4 and a
  // 24-bit row's 15 take 16.
  const std::uint64_t stride = header.biBitCount == 4 ? ((width + 1) / 2 + 3) / 4 * 4 : (3 * width + 3) / 4 * 4;
  Bytes codes;
  for (std::uint64_t y = 0; y < height; ++y) {
    // The bottom row is stored first, so with height 3 the top row starts 2 strides into the
    // pixels.
    const std::uint8_t* row = bmp.data() + header.bfOffBits + stride * (height - 1 - y);
    for (std::uint64_t x = 0; x < width; ++x) {
      if (header.biBitCount == 4) {
        // Two pixels share a byte, the left one in the high half: x of 4 and 5 both read row[2].
        codes.push_back(x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
      } else {
        codes.push_back(norvane::colour_code(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
      }
    }
  }
  return codes;
}

}  // namespace norvane_picture_test
