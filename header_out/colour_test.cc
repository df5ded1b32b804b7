/*
 * Checks the 4-bit colour code of single pixels and the packing of a 24-bit row into bytes of two
 * codes. Single codes are held against known values and a range rule. Packed rows are held against
 * fixed bytes and then against those single codes, so an error in colour_code can fail the packing
 * tests too. Pixel bytes come in blue, green, red order.
 */
#include "header_out/colour.h"

#include <gtest/gtest.h>

#include <vector>

namespace norvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Sizes the output first, because the packer writes straight to memory: width 5 gives 2 bytes,
// width 1 none.
Bytes packed_row(const std::uint8_t* row, std::uint64_t width) {
  Bytes packed(static_cast<std::size_t>(width / 2));
  pack_colour_row(row, width, packed.data());
  return packed;
}

struct CodeCase {
  std::uint8_t blue, green, red, code;
};

TEST(ColourCodeTest, ReferenceValues) {
  // Includes both sides of 63/64, 127/128 and 191/192, where a channel's top two bits change.
  const CodeCase cases[] = {
      {0, 0, 0, 0},       {170, 0, 0, 1},     {0, 170, 0, 2},    {0, 0, 170, 4},
      {170, 170, 170, 7}, {85, 85, 85, 8},    {255, 0, 0, 9},    {0, 0, 255, 12},
      {85, 255, 255, 14}, {255, 255, 255, 15}, {63, 63, 63, 0},  {64, 0, 0, 8},
      {128, 0, 0, 1},     {191, 0, 0, 1},     {192, 0, 0, 9},    {0, 64, 0, 8},
      {0, 0, 127, 8},     {0, 128, 0, 2},     {0, 0, 192, 12},   {64, 100, 127, 8},
  };
  for (const CodeCase& c : cases) {
    EXPECT_EQ(colour_code(c.blue, c.green, c.red), c.code)
        << "pixel (" << int(c.blue) << ", " << int(c.green) << ", " << int(c.red) << ")";
  }
}

TEST(ColourCodeTest, EachChannelByRange) {
  // Every byte value of every channel, against the range rule stated plainly.
  for (int v = 0; v < 256; ++v) {
    const int intensity = (v >= 64 && v <= 127) || v >= 192 ? 8 : 0;
    const int own = v >= 128 ? 1 : 0;
    const auto b = static_cast<std::uint8_t>(v);
    EXPECT_EQ(colour_code(b, 0, 0), intensity | own) << v;
    EXPECT_EQ(colour_code(0, b, 0), intensity | own << 1) << v;
    EXPECT_EQ(colour_code(0, 0, b), intensity | own << 2) << v;
  }
}

TEST(PackColourRowTest, LeftPixelInLowNibbleAndOddPixelLeftOut) {
  // The codes are 12, 15, 0, 7 and 9: 12 | 15 << 4 is 0xFC, 0 | 7 << 4 is 0x70, and the 9 has no
  // partner.
  const Bytes row = {0, 0, 255, 255, 255, 255, 0, 0, 0, 170, 170, 170, 255, 0, 0};
  EXPECT_EQ(packed_row(row.data(), 4), (Bytes{0xFC, 0x70}));
  EXPECT_EQ(packed_row(row.data(), 5), (Bytes{0xFC, 0x70}));
  EXPECT_EQ(packed_row(row.data(), 1), Bytes{});
}

TEST(PackColourRowTest, EveryPairMatchesTheCodesOfItsPixels) {
  // Pseudo-random pixels, so that every channel range meets every position.
  Bytes row(3 * 101);
  std::uint32_t state = 12345;
  for (std::uint8_t& byte : row) {
    state = state * 1103515245u + 12345u;
    // Takes bits 16 to 23, as the low bits of such a generator repeat quickly.
    byte = static_cast<std::uint8_t>(state >> 16);
  }
  const Bytes packed = packed_row(row.data(), 101);
  ASSERT_EQ(packed.size(), 50u);
  for (std::size_t i = 0; i < packed.size(); ++i) {
    const std::uint8_t* p = &row[6 * i];
    EXPECT_EQ(packed[i], colour_code(p[0], p[1], p[2]) | colour_code(p[3], p[4], p[5]) << 4) << "pair " << i;
  }
}

}  // namespace
}  // namespace norvane
