#include "picture/bmp_rewrite.h"

#include <gtest/gtest.h>

#include "picture/decode.h"
#include "picture/picture_makers.h"

namespace norvane_picture {
namespace {

using norvane_picture_test::Bytes;
using norvane_picture_test::bmp_file;

Bytes decoded_rgb(const Bytes& file) {
  DecodedPicture picture;
  norvane::Failure err;
  EXPECT_TRUE(decode_picture(file.data(), file.size(), &picture, &err)) << err.text;
  if (!picture.pixels) return {};
  return Bytes(picture.pixels.get(), picture.pixels.get() + picture.width * picture.height * picture.channels);
}

// Seven colours, entry i (blue, green, red, 0) of red 10 * i + 1.
Bytes seven_colours() {
  Bytes table;
  for (std::uint8_t i = 0; i < 7; ++i) table.insert(table.end(), {static_cast<std::uint8_t>(200 - i), 7, static_cast<std::uint8_t>(10 * i + 1), 0});
  return table;
}

// The RGB of `indices` through seven_colours, top row first.
Bytes colours_of(const Bytes& indices) {
  Bytes rgb;
  for (std::uint8_t i : indices) rgb.insert(rgb.end(), {static_cast<std::uint8_t>(10 * i + 1), 7, static_cast<std::uint8_t>(200 - i)});
  return rgb;
}

TEST(RewriteBmp, TopDownIsReadTopRowFirst) {
  // 2 by 2, 24 bits: rows of 6 bytes and 2 of padding.
  const Bytes top = {1, 2, 3, 4, 5, 6, 0, 0};
  const Bytes bottom = {7, 8, 9, 10, 11, 12, 0, 0};
  Bytes down = top;
  down.insert(down.end(), bottom.begin(), bottom.end());
  Bytes up = bottom;
  up.insert(up.end(), top.begin(), top.end());
  const Bytes expected = {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10};
  EXPECT_EQ(decoded_rgb(bmp_file(2, -2, 24, 0, {}, down)), expected);
  EXPECT_EQ(decoded_rgb(bmp_file(2, 2, 24, 0, {}, up)), expected);
}

// An OS/2 bitmap's colour table has 3 bytes an entry: all 16 are read.
TEST(RewriteBmp, OsTwoColourTableIsReadWhole) {
  Bytes bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 26 + 48, 0, 0, 0, 12, 0, 0, 0, 8, 0, 2, 0, 1, 0, 4, 0};
  for (std::uint8_t i = 0; i < 16; ++i) bmp.insert(bmp.end(), {static_cast<std::uint8_t>(i), 100, static_cast<std::uint8_t>(15 * i)});
  bmp.insert(bmp.end(), {0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67});  // bottom row 8 to 15, top 0 to 7
  bmp[2] = static_cast<std::uint8_t>(bmp.size());
  Bytes expected;
  for (std::uint8_t i = 0; i < 16; ++i) expected.insert(expected.end(), {static_cast<std::uint8_t>(15 * i), 100, i});
  EXPECT_EQ(decoded_rgb(bmp), expected);
}

// Runs, absolute runs (padded to even), end of line, a move, end of
// bitmap; a pixel the data skips is index 0.
TEST(RewriteBmp, RunLengthEncodedBitmapsAreDecoded) {
  const Bytes rle8 = {4, 1, 0, 0,            // bottom row: four of 1
                      0, 3, 2, 3, 4, 0, 1, 5, 0, 0,  // 2, 3, 4 as stored, one 5
                      0, 2, 2, 0, 2, 6, 0, 1};  // two on, two of 6, the end
  const Bytes rle4 = {4, 0x11, 0, 0, 0, 4, 0x23, 0x45, 0, 0, 0, 2, 2, 0, 2, 0x66, 0, 1};
  const Bytes expected = colours_of({0, 0, 6, 6, 2, 3, 4, 5, 1, 1, 1, 1});
  EXPECT_EQ(decoded_rgb(bmp_file(4, 3, 8, 1, seven_colours(), rle8)), expected);
  EXPECT_EQ(decoded_rgb(bmp_file(4, 3, 4, 2, seven_colours(), rle4)), expected);

  const Bytes cases[] = {Bytes(rle8.begin(), rle8.end() - 2), bmp_file(4, -3, 8, 1, seven_colours(), rle8),
                         bmp_file(4, 3, 4, 1, seven_colours(), rle8)};
  const norvane::FailureKind kinds[] = {norvane::FailureKind::kTruncated, norvane::FailureKind::kDamaged, norvane::FailureKind::kDamaged};
  for (int i = 0; i < 3; ++i) {
    const Bytes file = i == 0 ? bmp_file(4, 3, 8, 1, seven_colours(), cases[0]) : cases[i];
    DecodedPicture picture;
    norvane::Failure err;
    EXPECT_FALSE(decode_picture(file.data(), file.size(), &picture, &err)) << i;
    EXPECT_EQ(err.kind, kinds[i]) << i << ": " << err.text;
  }
}

}  // namespace
}  // namespace norvane_picture
