/*
 * Checks the orientation parser on small hand-built TIFF data, the pixel turning on a six-pixel
 * picture, and both together through the PNG and JPEG decoding paths. One helper builds the TIFF
 * bytes for the parser test and for the Exif blocks put into the image files. The expected pixel
 * orders are written out or derived from a second decode, so a wrong coordinate mapping shows up
 * as a changed byte sequence.
 */
#include "picture/exif_orientation.h"

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "picture/picture_makers.h"
#include "picture/picture_test_files.h"

namespace norvane_picture {
namespace {

using norvane_picture_test::Bytes;

// TIFF data of one IFD: a tag before the orientation, then the orientation.
Bytes tiff(bool little, std::uint16_t orientation) {
  const auto u16 = [little](std::uint16_t v) {
    return little ? Bytes{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}
                  : Bytes{static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
  };
  // The last four bytes are the IFD's offset, 8, so the IFD starts right after this header.
  Bytes t = little ? Bytes{'I', 'I', 42, 0, 8, 0, 0, 0} : Bytes{'M', 'M', 0, 42, 0, 0, 0, 8};
  // The entry ahead of the orientation makes the parser step over 12 bytes instead of matching at
  // once. The SHORT fills the first two bytes of its value field in both byte orders, and two
  // zeros pad it.
  const Bytes entries[] = {u16(2), u16(0x010F), u16(2), little ? Bytes{4, 0, 0, 0} : Bytes{0, 0, 0, 4},
                           Bytes{'a', 'b', 'c', 0}, u16(0x0112), u16(3), little ? Bytes{1, 0, 0, 0} : Bytes{0, 0, 0, 1},
                           u16(orientation), Bytes{0, 0}};
  for (const Bytes& e : entries) t.insert(t.end(), e.begin(), e.end());
  return t;
}

TEST(ExifOrientation, ReadsTheTagInEitherByteOrder) {
  const std::pair<Bytes, unsigned> cases[] = {{tiff(true, 6), 6}, {tiff(false, 8), 8}, {tiff(true, 9), 1}};
  for (const auto& c : cases) EXPECT_EQ(exif_orientation(c.first.data(), c.first.size()), c.second);
  Bytes cut = tiff(true, 6);
  // The full data has 34 bytes and its second entry starts at 22. With 30 left, that entry no
  // longer fits, so the answer is 1.
  cut.resize(cut.size() - 4);
  EXPECT_EQ(exif_orientation(cut.data(), cut.size()), 1u);
  EXPECT_EQ(exif_orientation(nullptr, 0), 1u);
  // Under 12 bytes, an IFD that claims entries has room for none.
  const Bytes small = {'I', 'I', 42, 0, 8, 0, 0, 0, 0xFF, 0xFF};
  EXPECT_EQ(exif_orientation(small.data(), small.size()), 1u);
}

// A 3 by 2 picture, pixels a to f, comes upright from each orientation.
TEST(ExifOrientation, TurnsEachOrientationUpright) {
  // Each string is the result read row by row; from 5 up the rows are two pixels long, so "daebfc"
  // is da, eb, fc.
  const std::pair<unsigned, std::string> cases[] = {{1, "abcdef"}, {2, "cbafed"}, {3, "fedcba"}, {4, "defabc"},
                                                    {5, "adbecf"}, {6, "daebfc"}, {7, "fcebda"}, {8, "cfbead"}};
  for (const auto& c : cases) {
    DecodedPicture picture;
    picture.width = 3;
    picture.height = 2;
    picture.channels = 1;  // one byte a pixel is enough to follow them
    // Taken from malloc because the picture is given std::free as its deleter.
    std::uint8_t* pixels = static_cast<std::uint8_t*>(std::malloc(6));
    std::memcpy(pixels, "abcdef", 6);
    picture.pixels.reset(pixels, std::free);
    picture.orientation = c.first;
    ASSERT_TRUE(turn_upright(&picture));
    EXPECT_EQ(std::string(picture.pixels.get(), picture.pixels.get() + 6), c.second) << c.first;
    EXPECT_EQ(picture.width, c.first >= 5 ? 2u : 3u) << c.first;
    EXPECT_EQ(picture.orientation, 1u);
  }
}

// A PNG's eXIf and a JPEG's APP1 are followed by default; without the
// turn, the picture is as stored and says how it is stored.
TEST(ExifOrientation, DecodedPicturesComeUprightUnlessKeptAsStored) {
  // Two rows, each a filter byte of 0 followed by three RGB pixels; 10 is left out so that the
  // second row's values start at 11.
  const Bytes raw = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19};
  const Bytes png = norvane_picture_test::png_file(3, 2, 8, 2, norvane_picture_test::zlib_stored(raw), false,
                                                   norvane_picture_test::png_chunk("eXIf", tiff(false, 6)));
  DecodedPicture turned;
  DecodedPicture stored;
  norvane::Failure err;
  ASSERT_TRUE(decode_picture(png.data(), png.size(), &turned, &err)) << err.text;
  // The final false turns off the upright turn, so the stored size and orientation can be seen.
  ASSERT_TRUE(decode_picture(png.data(), png.size(), &stored, &err, kMaxPicturePixels, false)) << err.text;
  EXPECT_EQ(stored.orientation, 6u);
  EXPECT_EQ(stored.width, 3u);
  EXPECT_EQ(turned.width, 2u);
  EXPECT_EQ(Bytes(turned.pixels.get(), turned.pixels.get() + 18),
            Bytes({11, 12, 13, 1, 2, 3, 14, 15, 16, 4, 5, 6, 17, 18, 19, 7, 8, 9}));

  const Bytes jpeg = norvane_picture_test::picture_bytes("photo.jpg");
  Bytes app1 = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
  const Bytes t = tiff(true, 8);
  app1.insert(app1.end(), t.begin(), t.end());
  // A segment's length counts its own two bytes but not the marker. Here it is 44 - 2 = 42, so the
  // low byte is enough and the high one stays 0.
  app1[3] = static_cast<std::uint8_t>(app1.size() - 2);
  const Bytes exif_jpeg = norvane_picture_test::after_soi(jpeg, app1);
  ASSERT_TRUE(decode_picture(exif_jpeg.data(), exif_jpeg.size(), &turned, &err)) << err.text;
  ASSERT_TRUE(decode_picture(jpeg.data(), jpeg.size(), &stored, &err)) << err.text;
  // The expected result is the same photo without the added segment, given the orientation by hand
  // and turned directly.
  stored.orientation = 8;
  ASSERT_TRUE(turn_upright(&stored));
  EXPECT_EQ(turned.width, stored.width);
  EXPECT_EQ(Bytes(turned.pixels.get(), turned.pixels.get() + 3 * turned.width * turned.height),
            Bytes(stored.pixels.get(), stored.pixels.get() + 3 * stored.width * stored.height));
}

}  // namespace
}  // namespace norvane_picture
