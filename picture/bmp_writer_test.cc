#include "picture/bmp_writer.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "header_out/irgb_palette.h"
#include "picture/decode.h"
#include "picture/picture_test_files.h"

namespace norvane_picture {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The 54 bytes of headers for a file of `file` bytes, pixels from `offset`.
Bytes headers(std::uint32_t file, std::uint32_t offset, std::uint32_t width, std::uint32_t height, std::uint8_t bits,
              std::uint32_t image, std::uint8_t colours) {
  auto le = [](std::uint32_t v) {
    return Bytes{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
                 static_cast<std::uint8_t>(v >> 24)};
  };
  Bytes b = {'B', 'M'};
  for (const Bytes& part : {le(file), le(0), le(offset), le(40), le(width), le(height)}) b.insert(b.end(), part.begin(), part.end());
  b.insert(b.end(), {1, 0, bits, 0, 0, 0, 0, 0});
  for (const Bytes& part : {le(image), le(2835), le(2835), le(colours), le(0)}) b.insert(b.end(), part.begin(), part.end());
  return b;
}

TEST(WriteBmp24, RowsBottomFirstInBlueGreenRedPadded) {
  const Bytes rgb = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};  // 3 by 2
  Bytes expected = headers(54 + 24, 54, 3, 2, 24, 24, 0);
  expected.insert(expected.end(), {12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0, 3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0});
  const Bytes bmp = write_bmp24(3, 2, rgb);
  EXPECT_EQ(bmp, expected);
  EXPECT_EQ(norvane_picture_test::converted_header(bmp, "P").rfind("#define P {", 0), 0u);
}

TEST(WriteBmp4, ColourCodePaletteAndCodesAsIndices) {
  const Bytes codes = {1, 2, 3, 15, 14, 13};  // 3 by 2
  Bytes expected = headers(54 + 64 + 8, 118, 3, 2, 4, 8, 16);
  for (int code = 0; code < 16; ++code) {
    const std::uint8_t bright = (code & 8) != 0 ? 85 : 0;
    auto channel = [&](int bit) { return static_cast<std::uint8_t>(((code & bit) != 0 ? 170 : 0) + bright); };
    expected.insert(expected.end(), {channel(1), channel(2), channel(4), 0});
  }
  expected.insert(expected.end(), {0xFE, 0xD0, 0, 0, 0x12, 0x30, 0, 0});
  const Bytes bmp = write_bmp4(3, 2, codes);
  EXPECT_EQ(bmp, expected);
  EXPECT_EQ(norvane_picture_test::converted_header(bmp, "P"), "#define P { \\\n0x12, \\\n0xFE, \\\n}\n");
}

// At widths of 8k + 1 a row's last pixel starts a 4-byte word of its own.
// The converter takes each such file and lists its rows' bytes, the left
// pixel of each pair in the high nibble and the odd last one left out; read
// back, every pixel, the last of each row too, has its code's colour.
TEST(WriteBmp4, WidthsWhoseLastPixelStartsAWord) {
  for (std::uint64_t width : {1u, 9u, 17u}) {
    const std::uint64_t height = 3;
    Bytes codes(width * height);
    for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = static_cast<std::uint8_t>((7 * i + 3) % 16);
    std::string expected = "#define P { \\\n";
    for (std::uint64_t y = 0; y < height; ++y) {
      for (std::uint64_t x = 0; x + 1 < width; x += 2) {
        char byte[8];
        std::snprintf(byte, sizeof byte, "0x%02X, ", codes[y * width + x] << 4 | codes[y * width + x + 1]);
        expected += byte;
      }
      expected += "\\\n";
    }
    expected += "}\n";
    const Bytes bmp = write_bmp4(width, height, codes);
    EXPECT_EQ(norvane_picture_test::converted_header(bmp, "P"), expected) << width;
    DecodedPicture picture;
    norvane::Failure err;
    ASSERT_TRUE(decode_picture(bmp.data(), bmp.size(), &picture, &err)) << width << ": " << err.text;
    ASSERT_EQ(picture.width * picture.height, codes.size());
    Bytes read_back, colours;
    for (std::size_t i = 0; i < codes.size(); ++i) {
      const std::uint8_t* pixel = picture.pixels.get() + picture.channels * i;
      read_back.insert(read_back.end(), pixel, pixel + 3);
      const norvane::Rgb c = norvane::irgb_colour(codes[i]);
      colours.insert(colours.end(), {c.red, c.green, c.blue});
    }
    EXPECT_EQ(read_back, colours) << width;
  }
}

TEST(WriteBmp, EmptyWhereTheFileCannotBeMade) {
  EXPECT_TRUE(write_bmp24(std::uint64_t{1} << 31, 1, Bytes(6)).empty());
  EXPECT_TRUE(write_bmp24(40000, 40000, Bytes(3)).empty());  // over 4 GiB, refused before the pixels are looked at
  EXPECT_TRUE(write_bmp24(4, 4, Bytes(47)).empty());         // short of pixels
  EXPECT_TRUE(write_bmp4(3, 2, Bytes(5)).empty());
}

}  // namespace
}  // namespace norvane_picture
