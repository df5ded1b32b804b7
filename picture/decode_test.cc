#include "picture/decode.h"

#include <gtest/gtest.h>

#include "picture/bmp_writer.h"
#include "picture/picture_makers.h"
#include "picture/picture_test_files.h"
#include "picture/prepare.h"

namespace norvane_picture {
namespace {

using norvane_picture_test::Bytes;
using norvane_picture_test::bmp_file;
using norvane_picture_test::gif_file;
using norvane_picture_test::picture_bytes;

Bytes be32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v)};
}

// A PNG signature and an IHDR chunk for `width` by `height`, and no more.
Bytes png_start(std::uint32_t width, std::uint32_t height) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t v : {width, height}) {
    const Bytes b = be32(v);
    png.insert(png.end(), b.begin(), b.end());
  }
  png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});  // RGBA, 8 bits; a CRC stb does not check
  return png;
}

Bytes cut(const Bytes& bytes, std::size_t keep) { return Bytes(bytes.begin(), bytes.begin() + keep); }

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// `jpeg` with the byte `offset` from its frame marker's 0xFF made `value`.
Bytes with_frame_byte(Bytes jpeg, std::size_t offset, std::uint8_t value) {
  jpeg[norvane_picture_test::find_marker(jpeg, 0xC0) + offset] = value;
  return jpeg;
}

// A one-row BMP of `width` pixels at `bits`, with `entries` colour table
// entries (entry i grey i * 16) and the row `row`, its pixels at `offset`
// (after the table when 0).
Bytes paletted_bmp(std::uint32_t width, unsigned bits, std::uint32_t entries, const Bytes& row,
                   std::uint32_t offset = 0) {
  const std::uint32_t start = offset != 0 ? offset : 54 + 4 * entries;
  Bytes file(54, 0);
  const auto put = [&](std::size_t at, std::uint32_t v, int count) {
    for (int i = 0; i < count; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put(2, 54 + 4 * entries + static_cast<std::uint32_t>(row.size()), 4);
  put(10, start, 4);
  put(14, 40, 4);
  put(18, width, 4);
  put(22, 1, 4);
  put(26, 1, 2);
  put(28, bits, 2);
  put(46, entries, 4);
  for (std::uint32_t i = 0; i < entries; ++i) file.insert(file.end(), {std::uint8_t(i * 16), std::uint8_t(i * 16), std::uint8_t(i * 16), 0});
  file.insert(file.end(), row.begin(), row.end());
  return file;
}

TEST(DecodePicture, RoundsSixteenBitChannelsToTheNearest) {
  const Bytes png = picture_bytes("rgb16.png");
  DecodedPicture picture;
  norvane::Failure err;
  ASSERT_TRUE(decode_picture(png.data(), png.size(), &picture, &err)) << err.text;
  ASSERT_EQ(picture.width, 4u);
  ASSERT_EQ(picture.height, 2u);
  // 255 of 65535 is 0.99 of 255, 32896 is 128.0, 65408 is 254.5.
  const Bytes expected = {1,  1,   1,   255, 128, 128, 128, 255, 255, 0,   0,   255, 255, 0,   1,   255,
                          0,  0,   0,   255, 16,  117, 233, 255, 4,   78,  195, 255, 255, 255, 255, 255};
  ASSERT_EQ(picture.channels, 3u);
  Bytes got(picture.pixels.get(), picture.pixels.get() + 24);
  Bytes wanted;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (i % 4 != 3) wanted.push_back(expected[i]);
  }
  EXPECT_EQ(got, wanted);
}

TEST(DecodePicture, RefusesWithKindAndText) {
  const Bytes png = picture_bytes("rgb.png");
  const Bytes jpeg = picture_bytes("photo.jpg");
  const Bytes gif = picture_bytes("animation.gif");
  const Bytes bmp = picture_bytes("rgba32.bmp");
  // Its IDAT's data garbled, every chunk where it was.
  Bytes damaged = png;
  const std::string as_text(png.begin(), png.end());
  const std::size_t idat = as_text.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  for (std::size_t i = idat + 6; i < idat + 4 + png[idat - 1]; ++i) damaged[i] ^= 0x5A;
  Bytes huge = png_start(9000, 8000);
  huge.insert(huge.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
  struct Case {
    const char* what;
    Bytes bytes;
    norvane::FailureKind kind;
    std::string text;
  };
  const std::string formats = "the formats read are PNG, JPEG, GIF and BMP";
  const std::string jpegs = "the JPEGs read are 8-bit Huffman-coded baseline and progressive ones";
  const Case cases[] = {
      {"empty", {}, norvane::FailureKind::kNotAPicture, "not a picture: " + formats},
      {"text", text("hello, world"), norvane::FailureKind::kNotAPicture, "not a picture: " + formats},
      {"WebP", text(std::string("RIFF\x10\0\0\0WEBPVP8 ", 16)), norvane::FailureKind::kUnsupportedFormat,
       "a WebP picture, a format not read here: " + formats},
      {"TIFF", text(std::string("II*\0\x08\0\0\0", 8)), norvane::FailureKind::kUnsupportedFormat,
       "a TIFF picture, a format not read here: " + formats},
      {"PNG cut in its IDAT", cut(png, png.size() - 30), norvane::FailureKind::kTruncated,
       "truncated: the file ends inside its PNG picture"},
      {"PNG without IEND", cut(png, png.size() - 12), norvane::FailureKind::kTruncated,
       "truncated: the file ends inside its PNG picture"},
      {"PNG signature alone", cut(png, 8), norvane::FailureKind::kTruncated, "truncated: the file ends inside its PNG picture"},
      {"JPEG without EOI", cut(jpeg, jpeg.size() - 2), norvane::FailureKind::kTruncated,
       "truncated: the file ends inside its JPEG picture"},
      {"GIF without its trailer", cut(gif, gif.size() - 1), norvane::FailureKind::kTruncated,
       "truncated: the file ends inside its GIF picture"},
      {"BMP short of its rows", cut(bmp, bmp.size() - 1), norvane::FailureKind::kTruncated,
       "truncated: the file ends inside its BMP picture"},
      {"over the cap, from the header alone", huge, norvane::FailureKind::kTooLarge,
       "9000 by 8000 pixels, over the size cap of 67108864 pixels (8192 by 8192)"},
      {"SVG", text("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>"),
       norvane::FailureKind::kUnsupportedFormat, "an SVG picture, a format not read here: " + formats},
      {"arithmetic-coded JPEG", with_frame_byte(jpeg, 1, 0xC9), norvane::FailureKind::kUnsupportedFormat,
       "an arithmetic-coded JPEG is not read: " + jpegs},
      {"12-bit JPEG", with_frame_byte(jpeg, 4, 12), norvane::FailureKind::kUnsupportedFormat,
       "a 12-bit JPEG is not read: " + jpegs},
      {"lossless JPEG", with_frame_byte(jpeg, 1, 0xC3), norvane::FailureKind::kUnsupportedFormat,
       "a lossless JPEG is not read: " + jpegs},
      {"GIF whose LZW data ends early", gif_file(30, 20, Bytes(100, 7)), norvane::FailureKind::kDamaged,
       "a damaged GIF picture that cannot be decoded (its first image's LZW data ends before its last pixel)"},
      {"BMP of a negative width", bmp_file(-3, 2, 24, 0, {}, Bytes(24, 0)), norvane::FailureKind::kDamaged,
       "a damaged BMP picture that cannot be decoded (a negative width)"},
  };
  for (const Case& c : cases) {
    DecodedPicture picture;
    norvane::Failure err;
    EXPECT_FALSE(decode_picture(c.bytes.data(), c.bytes.size(), &picture, &err)) << c.what;
    EXPECT_EQ(err.kind, c.kind) << c.what;
    EXPECT_EQ(err.text, c.text) << c.what;
  }
  DecodedPicture picture;
  norvane::Failure err;
  EXPECT_FALSE(decode_picture(damaged.data(), damaged.size(), &picture, &err));
  EXPECT_EQ(err.kind, norvane::FailureKind::kDamaged);
  EXPECT_EQ(err.text.rfind("a damaged PNG picture that cannot be decoded", 0), 0u) << err.text;
}

// A file cut within its last bytes is refused, where the decoder would stop
// short of the cut and make the picture up whole: a PNG's IEND chunk is read
// without its CRC, and a BMP's last row without its padding.
TEST(DecodePicture, RefusesEveryCutOfTheLastBytes) {
  const Bytes png = picture_bytes("rgb.png");
  // 3 pixels of 24 bits: 9 bytes of each row, then 3 of padding.
  const Bytes bmp = write_bmp24(3, 2, Bytes(18, 0x80));
  ASSERT_EQ(bmp.size(), 54u + 2 * 12);
  // 1 pixel of 4 bits: half a byte of each row, then 3 bytes of padding;
  // a row's bytes rounded down before the padding would count none.
  const Bytes bmp4 = write_bmp4(1, 2, Bytes(2, 9));
  ASSERT_EQ(bmp4.size(), 54u + 64 + 2 * 4);
  struct Case {
    const char* what;
    const Bytes* file;
    std::size_t most_cut;
    std::string text;
  };
  const Case cases[] = {{"PNG", &png, 12, "truncated: the file ends inside its PNG picture"},
                        {"24-bit BMP", &bmp, 3, "truncated: the file ends inside its BMP picture"},
                        {"4-bit BMP", &bmp4, 3, "truncated: the file ends inside its BMP picture"}};
  for (const Case& c : cases) {
    DecodedPicture whole;
    norvane::Failure err;
    ASSERT_TRUE(decode_picture(c.file->data(), c.file->size(), &whole, &err)) << c.what << ": " << err.text;
    for (std::size_t by = 1; by <= c.most_cut; ++by) {
      const Bytes short_file = cut(*c.file, c.file->size() - by);
      DecodedPicture picture;
      EXPECT_FALSE(decode_picture(short_file.data(), short_file.size(), &picture, &err)) << c.what << ", cut by " << by;
      EXPECT_EQ(err.kind, norvane::FailureKind::kTruncated) << c.what << ", cut by " << by;
      EXPECT_EQ(err.text, c.text) << c.what << ", cut by " << by;
    }
  }
}

// A size stb itself refuses in other words (70000 by 70000 overflows its
// byte count, and its probe then tries every format) gets the cap's
// message, from each format's own header.
TEST(DecodePicture, CapIsCheckedFromEachFormatsHeaderBeforeTheDecoder) {
  Bytes png = png_start(70000, 70000);
  png.insert(png.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
  // The bundled pictures with their header's size made 70000 (65535 where
  // the field has 16 bits) in both directions.
  Bytes jpeg = picture_bytes("photo.jpg");
  for (std::size_t at = 2; at + 9 < jpeg.size(); ++at) {
    if (jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2)) {
      for (std::size_t i = at + 5; i < at + 9; ++i) jpeg[i] = 0xFF;
      break;
    }
  }
  Bytes gif = picture_bytes("animation.gif");
  for (std::size_t i = 6; i < 10; ++i) gif[i] = 0xFF;
  Bytes bmp = picture_bytes("rgba32.bmp");
  for (std::size_t at : {18u, 22u}) {
    const std::uint32_t v = 70000;
    for (std::size_t i = 0; i < 4; ++i) bmp[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  const std::string cap = " pixels, over the size cap of 67108864 pixels (8192 by 8192)";
  const std::pair<const Bytes*, std::string> cases[] = {
      {&png, "70000 by 70000" + cap}, {&jpeg, "65535 by 65535" + cap}, {&gif, "65535 by 65535" + cap},
      {&bmp, "70000 by 70000" + cap}};
  for (const auto& c : cases) {
    DecodedPicture picture;
    norvane::Failure err;
    EXPECT_FALSE(decode_picture(c.first->data(), c.first->size(), &picture, &err));
    EXPECT_EQ(err.kind, norvane::FailureKind::kTooLarge) << err.text;
    EXPECT_EQ(err.text, c.second);
  }
}

// A DHT segment of more than 256 codes would overrun the decoder's tables:
// the file is refused. The same bytes inside another segment, such as an
// ICC profile or Exif data holds, are no table: the picture decodes.
TEST(DecodePicture, HuffmanTableCheckOnlyWhereTheDecoderReadsOne) {
  const Bytes jpeg = picture_bytes("photo.jpg");
  ASSERT_GT(jpeg.size(), 2u);
  // A table of class 0, id 0, whose 16 counts are 32 codes each.
  const std::string table = std::string("\xFF\xC4\x00\x13\x00", 5) + std::string(16, '\x20');
  const std::string app2 = std::string("\xFF\xE2\x00\x23", 4) + std::string("ICC_PROFILE\0", 12) + table;
  auto after_soi = [&jpeg](const std::string& segment) {
    Bytes file = jpeg;
    file.insert(file.begin() + 2, segment.begin(), segment.end());
    return file;
  };
  DecodedPicture picture;
  norvane::Failure err;
  const Bytes hostile = after_soi(table);
  EXPECT_FALSE(decode_picture(hostile.data(), hostile.size(), &picture, &err));
  EXPECT_EQ(err.kind, norvane::FailureKind::kDamaged);
  EXPECT_EQ(err.text, "a damaged JPEG picture that cannot be decoded (a Huffman table of more than 256 codes)");

  DecodedPicture plain;
  ASSERT_TRUE(decode_picture(jpeg.data(), jpeg.size(), &plain, &err)) << err.text;
  const Bytes with_profile = after_soi(app2);
  ASSERT_TRUE(decode_picture(with_profile.data(), with_profile.size(), &picture, &err)) << err.text;
  const std::uint64_t values = 3 * plain.width * plain.height;
  EXPECT_EQ(Bytes(picture.pixels.get(), picture.pixels.get() + values),
            Bytes(plain.pixels.get(), plain.pixels.get() + values));
}

// The cap holds for a picture just over it and lets one at it through to
// the decoder (which here finds no pixel data).
TEST(DecodePicture, CapIsOnThePixelCount) {
  // The count itself, at any cap: 2^32 by 2^32 is 2^64, over the largest.
  constexpr std::uint64_t kAll = ~std::uint64_t{0};
  static_assert(over_size_cap(std::uint64_t{1} << 32, std::uint64_t{1} << 32, kAll), "");
  static_assert(!over_size_cap(std::uint64_t{1} << 32, (std::uint64_t{1} << 32) - 1, kAll), "");
  static_assert(over_size_cap(8192, 8193, kMaxPicturePixels) && !over_size_cap(8192, 8192, kMaxPicturePixels), "");
  static_assert(!over_size_cap(0, kAll, kAll) && over_size_cap(0, 2, 1), "");
  for (const auto& size : {std::pair<std::uint32_t, std::uint32_t>{8192, 8193}, {1, 67108865}}) {
    const Bytes png = png_start(size.first, size.second);
    DecodedPicture picture;
    norvane::Failure err;
    EXPECT_FALSE(decode_picture(png.data(), png.size(), &picture, &err));
    EXPECT_EQ(err.kind, norvane::FailureKind::kTooLarge) << err.text;
  }
  Bytes at_cap = png_start(8192, 8192);
  at_cap.insert(at_cap.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
  DecodedPicture picture;
  norvane::Failure err;
  EXPECT_FALSE(decode_picture(at_cap.data(), at_cap.size(), &picture, &err));
  EXPECT_EQ(err.kind, norvane::FailureKind::kDamaged) << err.text;
}

// A picture over the cap is refused in the same words whether its file was
// read here or a browser decoded it: at the library's own cap and at the
// smaller one a front end may set.
TEST(DecodePicture, OverTheCapReadsTheSameDecodedElsewhere) {
  struct Case {
    std::uint32_t width, height;
    std::uint64_t max_pixels;
    const char* text;
  };
  const Case cases[] = {
      {9000, 8000, kMaxPicturePixels, "9000 by 8000 pixels, over the size cap of 67108864 pixels (8192 by 8192)"},
      {100, 100, 8192, "100 by 100 pixels, over the size cap of 8192 pixels"},
  };
  for (const Case& c : cases) {
    const Bytes png = png_start(c.width, c.height);
    DecodedPicture picture;
    norvane::Failure read_here;
    EXPECT_FALSE(decode_picture(png.data(), png.size(), &picture, &read_here, c.max_pixels));
    EXPECT_EQ(read_here.text, c.text);

    DecodedPicture decoded;
    decoded.width = c.width;
    decoded.height = c.height;
    PrepareOptions options;
    options.max_pixels = c.max_pixels;
    PreparedBitmap prepared;
    norvane::Failure decoded_elsewhere;
    EXPECT_FALSE(prepare_decoded_bitmap(&decoded, options, &prepared, &decoded_elsewhere));
    EXPECT_EQ(decoded_elsewhere.kind, norvane::FailureKind::kTooLarge);
    EXPECT_EQ(decoded_elsewhere.text, c.text);
  }
}

// The decoder colours an index its colour table lacks from its own stack:
// such a file would give other pixels on every run. Indices within the
// table, and bits past the row's width, are read as ever.
TEST(DecodePicture, PalettedBmpOnlyWithEveryIndexInItsTable) {
  const std::string damaged = "a damaged BMP picture that cannot be decoded (";
  // An OS/2 bitmap (a 12-byte header) of two 4-bit pixels, its 16 entries
  // grey i * 16 as above.
  const auto os2 = [](std::uint8_t pixels) {
    Bytes file = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 26 + 48, 0, 0, 0, 12, 0, 0, 0, 2, 0, 1, 0, 1, 0, 4, 0};
    for (std::uint8_t i = 0; i < 16; ++i) file.insert(file.end(), {std::uint8_t(i * 16), std::uint8_t(i * 16), std::uint8_t(i * 16)});
    file.insert(file.end(), {pixels, 0, 0, 0});
    return file;
  };
  const struct {
    const char* what;
    Bytes bytes;
    const char* damage;
  } refused[] = {
      {"4 bits, index 5 of 2", paletted_bmp(4, 4, 2, {0x01, 0x50, 0, 0}), "a pixel index past its colour table"},
      {"1 bit, index 1 of 1", paletted_bmp(8, 1, 1, {0x04, 0, 0, 0}), "a pixel index past its colour table"},
      {"8 bits, index 3 of 3", paletted_bmp(2, 8, 3, {2, 3, 0, 0}), "a pixel index past its colour table"},
      {"pixels inside the headers", paletted_bmp(4, 4, 16, {0x01, 0x23, 0, 0}, 20),
       "pixels that begin inside its headers"},
  };
  for (const auto& c : refused) {
    DecodedPicture picture;
    norvane::Failure err;
    EXPECT_FALSE(decode_picture(c.bytes.data(), c.bytes.size(), &picture, &err)) << c.what;
    EXPECT_EQ(err.kind, norvane::FailureKind::kDamaged) << c.what;
    EXPECT_EQ(err.text, damaged + c.damage + ")") << c.what;
  }
  const struct {
    const char* what;
    Bytes bytes;
    Bytes grey;
  } decoded[] = {
      // The unused low nibble of an odd row's last byte, and the bits past a
      // 1-bit row's width, name no colour.
      {"4 bits, odd width", paletted_bmp(3, 4, 2, {0x10, 0x1F, 0, 0}), {16, 0, 16}},
      {"1 bit, bits past the width", paletted_bmp(3, 1, 2, {0xBF, 0xFF, 0xFF, 0xFF}), {16, 0, 16}},
      {"8 bits, the whole table", paletted_bmp(4, 8, 256, {255, 0, 7, 1}), {240, 0, 112, 16}},
      {"OS/2, index 11 of 16", os2(0xB0), {176, 0}},
      {"OS/2, index 13 of 16", os2(0x0D), {0, 208}},
  };
  for (const auto& c : decoded) {
    DecodedPicture picture;
    norvane::Failure err;
    ASSERT_TRUE(decode_picture(c.bytes.data(), c.bytes.size(), &picture, &err)) << c.what << ": " << err.text;
    ASSERT_EQ(picture.channels, 3u) << c.what;
    Bytes grey;
    for (std::uint64_t x = 0; x < picture.width; ++x) grey.push_back(picture.pixels.get()[3 * x]);
    EXPECT_EQ(grey, c.grey) << c.what;
  }
}

}  // namespace
}  // namespace norvane_picture

namespace norvane_picture {
namespace {

using norvane_picture_test::Bytes;

// A GIF whose LZW data gives every pixel decodes; the same cut short is
// refused (in the table above).
TEST(DecodePicture, GifOfAllItsPixelsDecodes) {
  Bytes indices;
  for (int i = 0; i < 600; ++i) indices.push_back(static_cast<std::uint8_t>(i * 13));
  const Bytes gif = norvane_picture_test::gif_file(30, 20, indices);
  DecodedPicture picture;
  norvane::Failure err;
  ASSERT_TRUE(decode_picture(gif.data(), gif.size(), &picture, &err)) << err.text;
  ASSERT_EQ(picture.channels, 4u);
  for (int i : {0, 1, 299, 599}) EXPECT_EQ(picture.pixels.get()[4 * i], indices[i]) << i;
}

}  // namespace
}  // namespace norvane_picture
