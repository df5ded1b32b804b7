#include "picture/png_decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "picture/allocation_count.h"
#include "picture/checksums.h"
#include "picture/decode.h"
#include "picture/picture_makers.h"
#include "picture/picture_test_files.h"
#include "picture/prepare.h"

namespace norvane_picture {
namespace {

using norvane_picture_test::Bytes;
using norvane_picture_test::DeflateWriter;
using norvane_picture_test::png_chunk;
using norvane_picture_test::png_file;
using norvane_picture_test::png_rows;
using norvane_picture_test::zlib_stored;
using norvane_picture_test::zlib_zeros;

Bytes pixels_of(const DecodedPicture& picture) {
  return Bytes(picture.pixels.get(), picture.pixels.get() + picture.width * picture.height * picture.channels);
}

// A 3 by 2 RGB picture, 8 bits, stored uncompressed.
Bytes small_rgb() {
  const Bytes raw = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  return png_file(3, 2, 8, 2, zlib_stored(raw));
}

std::size_t find(const Bytes& file, const std::string& text) {
  return std::string(file.begin(), file.end()).find(text);
}

TEST(DecodePng, RefusesDamageThatTheDecoderWouldPassOn) {
  const Bytes good = small_rgb();
  DecodedPicture picture;
  norvane::Failure err;
  ASSERT_TRUE(decode_picture(good.data(), good.size(), &picture, &err)) << err.text;

  const std::size_t idat = find(good, "IDAT");
  // A pixel byte flipped: the chunk's CRC tells; mended, the Adler-32 does.
  Bytes flipped = good;
  flipped[idat + 4 + 2 + 5 + 3] ^= 0x40;
  Bytes mended = flipped;
  const std::size_t length = 2 + 5 + 20 + 4;  // zlib's header, the block's, the rows, the Adler-32
  const std::uint32_t crc = crc32(mended.data() + idat, 4 + length);
  for (std::size_t i = 0; i < 4; ++i) mended[idat + 4 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
  Bytes header_crc = good;
  header_crc[29] ^= 1;
  // A 1 by 1 picture needs 4 bytes; these inflate to some 26 MB.
  const Bytes bomb = png_file(1, 1, 8, 2, zlib_zeros(100000));
  const Bytes few = png_file(3, 2, 8, 2, zlib_stored(Bytes(19, 0)));
  Bytes stream = zlib_stored(Bytes(20, 0));
  stream.resize(stream.size() - 4);
  const Bytes no_adler = png_file(3, 2, 8, 2, stream);
  const std::pair<Bytes, std::string> cases[] = {
      {flipped, "its IDAT chunk's CRC does not match"},
      {mended, "its compressed stream's Adler-32 does not match"},
      {header_crc, "its IHDR chunk's CRC does not match"},
      {bomb, "its image data inflates to more than its size needs"},
      {few, "its image data ends before its last row"},
      {no_adler, "its compressed stream ends without its Adler-32"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(decode_picture(c.first.data(), c.first.size(), &picture, &err)) << c.second;
    EXPECT_EQ(err.kind, norvane::FailureKind::kDamaged);
    EXPECT_EQ(err.text, "a damaged PNG picture that cannot be decoded (" + c.second + ")");
  }
}

// A chunk the decoder skips is not judged by its CRC; one it reads is.
TEST(DecodePng, ChecksOnlyTheChunksItReads) {
  Bytes text = png_chunk("tEXt", {'a', 0, 'b'});
  text.back() ^= 1;
  const Bytes raw = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const Bytes png = png_file(3, 2, 8, 2, zlib_stored(raw), false, text);
  DecodedPicture picture;
  norvane::Failure err;
  ASSERT_TRUE(decode_picture(png.data(), png.size(), &picture, &err)) << err.text;
  EXPECT_EQ(pixels_of(picture), Bytes({10, 20, 30, 40, 50, 60, 70, 80, 90, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

// Colour keys make their pixels transparent, in grey and RGB, at every
// depth; a key no sample can have matches none.
TEST(DecodePng, ColourKeysAreTransparent) {
  struct Case {
    const char* what;
    unsigned depth, colour;
    Bytes rows;  // 2 by 1, filter byte first
    Bytes key;
    Bytes expected;  // 2 RGBA pixels
  };
  const Case cases[] = {
      {"RGB 8", 8, 2, {0, 255, 0, 0, 0, 255, 0}, {0, 255, 0, 0, 0, 0}, {255, 0, 0, 0, 0, 255, 0, 255}},
      {"RGB 16", 16, 2, {0, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, {255, 255, 0, 0, 0, 0},
       {255, 0, 0, 0, 0, 0, 1, 255}},
      {"grey 8", 8, 0, {0, 0, 200}, {0, 0}, {0, 0, 0, 0, 200, 200, 200, 255}},
      {"grey 2", 2, 0, {0, 0x70}, {0, 1}, {85, 85, 85, 0, 255, 255, 255, 255}},
      {"grey 8, key past 255", 8, 0, {0, 0, 200}, {1, 0}, {0, 0, 0, 255, 200, 200, 200, 255}},
  };
  for (const Case& c : cases) {
    const Bytes png = png_file(2, 1, c.depth, c.colour, zlib_stored(c.rows), false, png_chunk("tRNS", c.key));
    DecodedPicture picture;
    norvane::Failure err;
    ASSERT_TRUE(decode_picture(png.data(), png.size(), &picture, &err)) << c.what << ": " << err.text;
    EXPECT_EQ(picture.channels, 4u) << c.what;
    EXPECT_EQ(pixels_of(picture), c.expected) << c.what;
  }
  // Laid over the background: the keyed red becomes blue.
  const Bytes png = png_file(2, 1, 8, 2, zlib_stored(cases[0].rows), false, png_chunk("tRNS", cases[0].key));
  PrepareOptions options;
  ASSERT_TRUE(colour_from_text("#0000FF", &options.background));
  PreparedBitmap prepared;
  norvane::Failure err;
  ASSERT_TRUE(prepare_bitmap(png.data(), png.size(), options, &prepared, &err)) << err.text;
  const std::uint8_t* row = prepared.bmp.data() + 54;  // blue, green, red
  EXPECT_EQ(Bytes(row, row + 6), Bytes({255, 0, 0, 0, 255, 0}));
}

// Rows filtered with the Paeth predictor decode to the same pixels as the
// same rows unfiltered, at every pixel step (the decoder has its own loops
// for some). Scattered bytes make each of the three predictions win.
TEST(DecodePng, PaethRowsGiveThePixelsOfUnfilteredRows) {
  struct Case {
    unsigned depth, colour, step;
  };
  const Case cases[] = {{8, 0, 1}, {8, 4, 2}, {8, 2, 3}, {8, 6, 4}, {16, 2, 6}, {16, 6, 8}};
  for (const Case& c : cases) {
    const std::uint32_t width = 7, height = 4;
    const std::size_t length = width * c.step;
    Bytes plain, paeth;
    Bytes prior(length, 0), row(length);
    for (std::uint32_t y = 0; y < height; ++y) {
      for (std::size_t i = 0; i < length; ++i) row[i] = static_cast<std::uint8_t>((y * 131 + i * 97) * 2654435761u >> 24);
      plain.push_back(0);
      plain.insert(plain.end(), row.begin(), row.end());
      paeth.push_back(4);
      for (std::size_t i = 0; i < length; ++i) {
        const int a = i >= c.step ? row[i - c.step] : 0, b = prior[i], corner = i >= c.step ? prior[i - c.step] : 0;
        const int p = a + b - corner, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - corner);
        const int predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : corner;
        paeth.push_back(static_cast<std::uint8_t>(row[i] - predicted));
      }
      prior = row;
    }
    DecodedPicture want, got;
    norvane::Failure err;
    const Bytes plain_png = png_file(width, height, c.depth, c.colour, zlib_stored(plain));
    const Bytes paeth_png = png_file(width, height, c.depth, c.colour, zlib_stored(paeth));
    ASSERT_TRUE(decode_picture(plain_png.data(), plain_png.size(), &want, &err)) << c.step << ": " << err.text;
    ASSERT_TRUE(decode_picture(paeth_png.data(), paeth_png.size(), &got, &err)) << c.step << ": " << err.text;
    EXPECT_EQ(pixels_of(got), pixels_of(want)) << "step " << c.step;
  }
}

Bytes wide_pixel(std::uint32_t x, std::uint32_t y) {
  const std::uint32_t v = (x * 7919 + y * 104729) & 0xFFFF;
  return {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(x), 7,
          static_cast<std::uint8_t>(y), 0, 0xFF, static_cast<std::uint8_t>(x * y)};
}

// Interlacing moves every pass's pixel to its place: the same pixels,
// 16-bit RGBA, each rounded to 8 bits, either way, at sizes that leave
// some passes empty.
TEST(DecodePng, InterlacedGivesThePixelsOfTheSamePictureUninterlaced) {
  for (const auto& size : {std::pair<std::uint32_t, std::uint32_t>{11, 9}, {1, 1}, {2, 5}, {5, 2}}) {
    const Bytes plain = png_file(size.first, size.second, 16, 6,
                                 zlib_stored(png_rows(size.first, size.second, 8, false, wide_pixel)));
    const Bytes interlaced = png_file(size.first, size.second, 16, 6,
                                      zlib_stored(png_rows(size.first, size.second, 8, true, wide_pixel)), true);
    DecodedPicture a;
    DecodedPicture b;
    norvane::Failure err;
    ASSERT_TRUE(decode_picture(plain.data(), plain.size(), &a, &err)) << err.text;
    ASSERT_TRUE(decode_picture(interlaced.data(), interlaced.size(), &b, &err)) << err.text;
    EXPECT_EQ(pixels_of(a), pixels_of(b)) << size.first << " by " << size.second;
    const Bytes last = wide_pixel(size.first - 1, size.second - 1);
    const std::uint8_t* got = a.pixels.get() + 4 * (size.first * size.second - 1);
    const std::uint32_t red = std::uint32_t{last[0]} << 8 | last[1];
    EXPECT_EQ(got[0], (red * 255 + 32767) / 65535);
  }
}

}  // namespace
}  // namespace norvane_picture

namespace norvane_picture {
namespace {

// Known values, so that a fault shared by the tests' files and the decoder
// still shows: lengths that take the four-byte steps and the bytes after.
TEST(Checksums, GiveTheKnownValues) {
  const std::string digits = "123456789";
  const auto* d = reinterpret_cast<const std::uint8_t*>(digits.data());
  EXPECT_EQ(crc32(d, 9), 0xCBF43926u);
  EXPECT_EQ(crc32(reinterpret_cast<const std::uint8_t*>("IEND"), 4), 0xAE426082u);
  EXPECT_EQ(adler32(d, 9), 0x091E01DEu);
  EXPECT_EQ(adler32(d, 0), 1u);
}

// Decoding holds the pixels and a bounded working set, never the image
// data whole (inflated, filtered, or gathered from its chunks).
TEST(DecodePng, HoldsThePixelsAndLittleElse) {
  if (!norvane_picture_test::allocations_counted()) GTEST_SKIP() << "allocations not counted under a sanitizer";
  const std::uint32_t side = 1024;
  for (bool interlaced : {false, true}) {
    Bytes raw;
    DeflateWriter zeros(&raw);
    // Each row's filter byte and 8 bytes a pixel, all zero.
    Bytes sizing = png_rows(side, side, 8, interlaced, [](std::uint32_t, std::uint32_t) { return Bytes(8, 0); });
    const std::uint64_t needed = sizing.size();
    Bytes().swap(sizing);
    zeros.literal(0);
    while (raw.size() + 258 <= needed) zeros.copy(258, 1);
    while (raw.size() < needed) zeros.literal(0);
    const Bytes stream = zeros.finish();
    Bytes().swap(raw);
    // The image data in chunks of 1000 bytes.
    Bytes file = png_file(side, side, 16, 6, Bytes(stream.begin(), stream.begin() + 1000), interlaced);
    const Bytes end = png_chunk("IEND", {});
    file.resize(file.size() - end.size());
    for (std::size_t at = 1000; at < stream.size(); at += 1000) {
      const Bytes chunk = png_chunk("IDAT", Bytes(stream.begin() + at, stream.begin() + std::min(at + 1000, stream.size())));
      file.insert(file.end(), chunk.begin(), chunk.end());
    }
    file.insert(file.end(), end.begin(), end.end());

    DecodedPicture picture;
    norvane::Failure err;
    norvane_picture_test::restart_peak();
    ASSERT_TRUE(decode_picture(file.data(), file.size(), &picture, &err)) << err.text;
    const long long peak = norvane_picture_test::peak_since_restart();
    const long long pixels = static_cast<long long>(side) * side * 4;
    EXPECT_GE(peak, pixels);  // the pixels are counted: the bound below is not met by counting nothing
    EXPECT_LE(peak, pixels + (1 << 20)) << "interlaced " << interlaced << ": the image data is " << needed;
    EXPECT_EQ(picture.channels, 4u);
    EXPECT_EQ(pixels_of(picture), Bytes(static_cast<std::size_t>(pixels), 0));
  }
}

}  // namespace
}  // namespace norvane_picture
