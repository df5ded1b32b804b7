/*
 * Checks the exact text written for small bitmaps held in memory, gathered by a sink that appends
 * each piece to a string. Expected text is spelled out by hand, except for one large image whose
 * text is rebuilt with snprintf. A final case uses a sink that refuses everything.
 */
#include "writer/header_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "header_out/colour.h"
#include "tests/bmp_builder.h"
#include "tests/loaded_bitmap.h"

namespace norvane {
namespace {

using Bytes = std::vector<std::uint8_t>;
using norvane_test::bitmap_of;

std::string text_of(const std::string& macro, const LoadedBitmap& bitmap, const char* line_end = "\n") {
  std::string text;
  EXPECT_TRUE(write_header_text(macro, bitmap, line_end, [&text](const char* data, std::size_t size) {
    text.append(data, size);
    return true;
  }));
  return text;
}

TEST(HeaderTextTest, FourBitRowsTopRowFirst) {
  // A positive height stores the bottom row first, so the second group of four bytes must come out
  // first.
  const LoadedBitmap bitmap = bitmap_of(8, 2, 4, {0x11, 0x22, 0x33, 0x44, 0xAA, 0xBB, 0xCC, 0xDD});
  EXPECT_EQ(text_of("PIC", bitmap),
            "#define PIC { \\\n"
            "0xAA, 0xBB, 0xCC, 0xDD, \\\n"
            "0x11, 0x22, 0x33, 0x44, \\\n"
            "}\n");
  EXPECT_EQ(text_of("PIC", bitmap, "\r\n"),
            "#define PIC { \\\r\n"
            "0xAA, 0xBB, 0xCC, 0xDD, \\\r\n"
            "0x11, 0x22, 0x33, 0x44, \\\r\n"
            "}\r\n");
}

TEST(HeaderTextTest, TopDownRowsAreWrittenInStoredOrder) {
  // The negative height marks the top row as stored first; with the groups swapped, the text
  // equals that of the bottom-up case.
  const LoadedBitmap bitmap = bitmap_of(8, -2, 4, {0xAA, 0xBB, 0xCC, 0xDD, 0x11, 0x22, 0x33, 0x44});
  EXPECT_EQ(text_of("PIC", bitmap),
            "#define PIC { \\\n0xAA, 0xBB, 0xCC, 0xDD, \\\n0x11, 0x22, 0x33, 0x44, \\\n}\n");
}

TEST(HeaderTextTest, ShapesOfRows) {
  // Six pixels at 4 bits: rows 4 bytes apart, 3 bytes written from each.
  EXPECT_EQ(text_of("A", bitmap_of(6, 2, 4, {1, 2, 3, 4, 5, 6, 7, 8})),
            "#define A { \\\n0x05, 0x06, 0x07, \\\n0x01, 0x02, 0x03, \\\n}\n");
  // With no rows, just the opening and closing lines remain.
  EXPECT_EQ(text_of("B", bitmap_of(4, 0, 4, {})), "#define B { \\\n}\n");
  // A constant needs two pixels, so width 1 gives 1 / 2 = 0 constants. Each row still yields a
  // line holding a lone backslash, and 0xAB and 0xCD are dropped.
  EXPECT_EQ(text_of("C", bitmap_of(1, 2, 4, {0xAB, 0, 0, 0, 0xCD, 0, 0, 0})),
            "#define C { \\\n\\\n\\\n}\n");
  EXPECT_EQ(text_of("D", bitmap_of(1, 1, 24, {})), "#define D { \\\n\\\n}\n");
  EXPECT_EQ(text_of("", bitmap_of(2, 0, 4, {})), "#define  { \\\n}\n");
}

TEST(HeaderTextTest, TwentyFourBitRowsPackedWithFifthPixelLeftOut) {
  // Five pixels: 15 bytes padded to a stride of 16.
  Bytes pixels(32, 0);
  // Each pixel is blue, green, red. The first pair is red (12) and white (15), giving 12 | 15 << 4
  // = 0xFC.
  const Bytes bottom = {0, 0, 255, 255, 255, 255, 0, 0, 0, 170, 170, 170, 255, 255, 255};
  const Bytes top = {255, 0, 0, 0, 170, 0, 85, 85, 85, 0, 0, 170, 255, 255, 255};
  std::copy(bottom.begin(), bottom.end(), pixels.begin());
  // The second row starts at the stride, 16, not at 15 where the pixel data of the first ends.
  std::copy(top.begin(), top.end(), pixels.begin() + 16);
  EXPECT_EQ(text_of("S", bitmap_of(5, 2, 24, pixels)),
            "#define S { \\\n0x29, 0x48, \\\n0xFC, 0x70, \\\n}\n");
}

TEST(HeaderTextTest, SameShapeAtBothBitCountsPutsLeftPixelInOppositeNibbles) {
  // Left pixel white (15), right pixel blue (1).
  const std::string four = text_of("X", bitmap_of(2, 1, 4, {0xF1, 0, 0, 0}));
  // At 4 bits the byte is copied as it is; at 24 bits the left pixel takes the low nibble, so 15 |
  // 1 << 4 = 0x1F.
  const std::string colour = text_of("X", bitmap_of(2, 1, 24, {255, 255, 255, 170, 0, 0, 0, 0}));
  EXPECT_EQ(four, "#define X { \\\n0xF1, \\\n}\n");
  EXPECT_EQ(colour, "#define X { \\\n0x1F, \\\n}\n");
}

TEST(HeaderTextTest, RowsLongerThanTheBufferMatchPlainFormatting) {
  // 3 MiB of constants per row crosses the writer's buffer several times, and
  // a 24-bit row of 2^20 pixels crosses its packing chunk many times. The
  // bytes have no short period, so a row advanced by a wrong amount shows.
  const std::int32_t width = 1 << 20;
  for (std::uint16_t bits : {4, 24}) {
    const Bytes pixels = norvane_test::make_pixels(width, 2, bits, [](std::size_t r, std::size_t i) {
      // XOR with the row number makes the two rows differ, so a repeated or swapped row cannot
      // pass.
      return static_cast<std::uint8_t>((i * 2654435761u) >> 13 ^ r);
    });
    const LoadedBitmap bitmap = bitmap_of(width, 2, bits, pixels);
    const std::size_t stride = norvane_test::stride_of(width, bits);
    std::string expected = "#define BIG { \\\n";
    for (int r = 1; r >= 0; --r) {
      const std::uint8_t* row = &pixels[static_cast<std::size_t>(r) * stride];
      // Six characters such as "0xFF, " and the terminating null take 7 of the 8 bytes.
      char constant[8];
      for (std::size_t i = 0; i < static_cast<std::size_t>(width / 2); ++i) {
        int byte = row[i];
        if (bits == 24) {
          // A pair of 24-bit pixels spans 6 bytes, so constant i starts at byte 6 * i.
          const std::uint8_t* pair = row + 6 * i;
          byte = colour_code(pair[0], pair[1], pair[2]) | colour_code(pair[3], pair[4], pair[5]) << 4;
        }
        std::snprintf(constant, sizeof constant, "0x%02X, ", byte);
        expected += constant;
      }
      expected += "\\\n";
    }
    expected += "}\n";
    // EXPECT_EQ would print both strings of about 6 MiB on a mismatch.
    EXPECT_TRUE(text_of("BIG", bitmap) == expected) << bits << " bits";
  }
}

TEST(HeaderTextTest, SinkRefusalStopsTheText) {
  const LoadedBitmap bitmap = bitmap_of(8, 1, 4, {1, 2, 3, 4});
  EXPECT_FALSE(write_header_text("P", bitmap, "\n", [](const char*, std::size_t) { return false; }));
}

}  // namespace
}  // namespace norvane
