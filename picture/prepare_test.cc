#include "picture/prepare.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "picture/picture_test_files.h"

namespace norvane_picture {
namespace {

using norvane_picture_test::Bytes;
using norvane_picture_test::bitmap_codes;
using norvane_picture_test::converted_header;
using norvane_picture_test::picture_bytes;

// Every mode of the table: one added there is held to its goldens here.
std::vector<ColourMode> table_modes() {
  std::vector<ColourMode> modes;
  for (const ColourModeEntry& entry : colour_modes()) modes.push_back(entry.mode);
  return modes;
}
const std::vector<ColourMode> kModes = table_modes();

// A picture of each kind the decoder reads: every PNG colour type, 16 bits,
// alpha, JPEG baseline and progressive, GIF, and a BMP the converter itself
// refuses.
const char* const kPictures[] = {"examples/sunset.png", "grey.png",  "rgb.png",  "palette.png",
                                 "grey_alpha.png",      "rgba.png",  "rgb16.png", "photo.jpg",
                                 "photo_progressive.jpg", "animation.gif", "rgba32.bmp"};

PreparedBitmap prepared(const std::string& picture, ColourMode mode, const char* background = "#000000",
                        unsigned bits = 24) {
  PrepareOptions options;
  options.colours = mode;
  options.bits = bits;
  EXPECT_TRUE(colour_from_text(background, &options.background));
  const Bytes bytes = picture_bytes(picture);
  EXPECT_FALSE(bytes.empty()) << picture;
  PreparedBitmap result;
  norvane::Failure err;
  EXPECT_TRUE(prepare_bitmap(bytes.data(), bytes.size(), options, &result, &err)) << picture << ": " << err.text;
  return result;
}

std::string golden_name(const std::string& picture, ColourMode mode, const std::string& background, unsigned bits) {
  std::string name = picture.substr(picture.rfind('/') + 1);
  name = name.substr(0, name.find('.')) + "-" + colour_mode_name(mode);
  if (background != "#000000") name += "-" + background.substr(1);
  if (bits == 4) name += "-4bit";
  return name + ".h";
}

// The header that norvane writes from the bitmap, for each picture and mode,
// transparent pictures over two backgrounds, and sunset.png at 4 bits too:
// the same bytes on every machine. NORVANE_UPDATE_GOLDENS=1 writes them anew.
TEST(PrepareBitmap, GivesTheGoldenHeaders) {
  struct Case {
    std::string picture;
    std::string background;
    unsigned bits;
  };
  std::vector<Case> cases;
  for (const char* picture : kPictures) cases.push_back({picture, "#000000", 24});
  for (const char* picture : {"rgba.png", "grey_alpha.png", "animation.gif", "rgba32.bmp"}) {
    cases.push_back({picture, "#FFFFFF", 24});
  }
  cases.push_back({"examples/sunset.png", "#000000", 4});
  const bool update = std::getenv("NORVANE_UPDATE_GOLDENS") != nullptr;
  for (const Case& c : cases) {
    for (ColourMode mode : kModes) {
      const std::string name = golden_name(c.picture, mode, c.background, c.bits);
      const std::string header = converted_header(prepared(c.picture, mode, c.background.c_str(), c.bits).bmp, "PIC");
      const std::string path = std::string(NORVANE_SOURCE_DIR) + "/picture/testdata/golden/" + name;
      if (update) std::ofstream(path, std::ios::binary) << header;
      std::ifstream in(path, std::ios::binary);
      const std::string golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(header, golden) << name;
    }
  }
}

// At 4 bits each index is the code that the 24-bit bitmap's pixel gets from
// the converter: the two give one picture.
TEST(PrepareBitmap, FourBitIndicesAreTheCodesOfTheTwentyFourBitPixels) {
  for (const char* picture : kPictures) {
    for (ColourMode mode : kModes) {
      const Bytes four = prepared(picture, mode, "#336699", 4).bmp;
      const Bytes twenty_four = prepared(picture, mode, "#336699", 24).bmp;
      ASSERT_FALSE(four.empty());
      EXPECT_EQ(bitmap_codes(four), bitmap_codes(twenty_four)) << picture << " " << colour_mode_name(mode);
    }
  }
}

// Art already in the 16 colours: every mode leaves each pixel as it is, at
// 24 bits its colour, at 4 bits its code.
TEST(PrepareBitmap, LeavesAPictureInTheSixteenColoursAsItIs) {
  const Bytes keep = prepared("colour_codes.png", ColourMode::kKeep).bmp;
  Bytes codes;
  for (int i = 0; i < 32; ++i) codes.push_back(static_cast<std::uint8_t>(i % 16));
  ASSERT_EQ(bitmap_codes(keep), codes);
  for (ColourMode mode : kModes) {
    EXPECT_EQ(prepared("colour_codes.png", mode).bmp, keep) << colour_mode_name(mode);
    EXPECT_EQ(bitmap_codes(prepared("colour_codes.png", mode, "#000000", 4).bmp), codes) << colour_mode_name(mode);
  }
}

TEST(PrepareBitmap, WarnsThatOnlyAGifsFirstFrameIsTaken) {
  EXPECT_EQ(prepared("animation.gif", ColourMode::kKeep).warnings,
            std::vector<std::string>{"a GIF of 2 frames: only the first is taken"});
  EXPECT_TRUE(prepared("rgb.png", ColourMode::kKeep).warnings.empty());
}

// A picture decoded elsewhere (the page's browser decodes WebP) goes the
// same way from its pixels as one decoded here, and under the same cap.
TEST(PrepareDecodedBitmap, GivesWhatTheFileGivesAndKeepsTheCap) {
  const Bytes bytes = picture_bytes("rgba.png");
  for (ColourMode mode : kModes) {
    DecodedPicture picture;
    norvane::Failure err;
    ASSERT_TRUE(decode_picture(bytes.data(), bytes.size(), &picture, &err)) << err.text;
    PrepareOptions options;
    options.colours = mode;
    options.background = {51, 102, 153};
    PreparedBitmap from_pixels;
    ASSERT_TRUE(prepare_decoded_bitmap(&picture, options, &from_pixels, &err)) << err.text;
    EXPECT_EQ(from_pixels.bmp, prepared("rgba.png", mode, "#336699").bmp) << colour_mode_name(mode);
  }
  struct Case {
    std::uint64_t width, height;
    unsigned channels;
    bool has_pixels;
    norvane::FailureKind kind;
  };
  const Case refused[] = {{8193, 1, 4, true, norvane::FailureKind::kTooLarge},
                          {std::uint64_t{1} << 32, std::uint64_t{1} << 32, 4, true, norvane::FailureKind::kTooLarge},
                          {0, 2, 4, true, norvane::FailureKind::kDamaged},
                          {3, 2, 4, false, norvane::FailureKind::kDamaged},
                          {3, 2, 2, true, norvane::FailureKind::kDamaged}};
  for (const Case& c : refused) {
    DecodedPicture picture;
    picture.width = c.width;
    picture.height = c.height;
    picture.channels = c.channels;
    if (c.has_pixels) picture.pixels.reset(new std::uint8_t[4 * 8193], std::default_delete<std::uint8_t[]>());
    PrepareOptions options;
    options.max_pixels = 8192;
    PreparedBitmap result;
    norvane::Failure err;
    EXPECT_FALSE(prepare_decoded_bitmap(&picture, options, &result, &err)) << c.width;
    EXPECT_EQ(err.kind, c.kind) << c.width;
    EXPECT_TRUE(result.bmp.empty());
  }
}

// A size asked scales the picture before its colours are chosen: the
// colour-code picture (8 by 4) made 3 times larger keeps each code as a 3 by
// 3 block in every mode, by either filter (box's output pixels each lie in
// one source pixel here). Sizes beyond the cap are refused in one line.
TEST(PrepareBitmap, ScalesToTheSizeAskedBeforeChoosingColours) {
  const Bytes bytes = picture_bytes("colour_codes.png");
  const Bytes codes = bitmap_codes(prepared("colour_codes.png", ColourMode::kKeep, "#000000", 4).bmp);
  ASSERT_EQ(codes.size(), 32u);
  Bytes blocks;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 24; ++x) blocks.push_back(codes[static_cast<std::size_t>(y / 3 * 8 + x / 3)]);
  }
  for (ScaleFilter filter : {ScaleFilter::kNearest, ScaleFilter::kBox}) {
    for (ColourMode mode : kModes) {
      PrepareOptions options;
      options.colours = mode;
      options.bits = 4;
      options.width = 24;
      options.filter = filter;
      PreparedBitmap result;
      norvane::Failure err;
      ASSERT_TRUE(prepare_bitmap(bytes.data(), bytes.size(), options, &result, &err)) << err.text;
      EXPECT_EQ(bitmap_codes(result.bmp), blocks) << scale_filter_name(filter) << " " << colour_mode_name(mode);
    }
  }
  struct Case {
    std::uint64_t width, height, max_pixels;
    const char* text;
  };
  const Case refused[] = {
      {9000, 9000, kMaxPicturePixels,
       "scaled to 9000 by 9000 pixels, over the size cap of 67108864 pixels (8192 by 8192)"},
      {0, 100000, kMaxPicturePixels,
       "scaled to 200000 by 100000 pixels, over the size cap of 67108864 pixels (8192 by 8192)"},
      {std::uint64_t{1} << 27, 0, kMaxPicturePixels,
       "a size of 134217728x, over the size cap of 67108864 pixels (8192 by 8192)"},
      {20, 20, 100, "scaled to 20 by 20 pixels, over the size cap of 100 pixels"},
  };
  for (const Case& c : refused) {
    PrepareOptions options;
    options.width = c.width;
    options.height = c.height;
    options.max_pixels = c.max_pixels;
    PreparedBitmap result;
    norvane::Failure err;
    EXPECT_FALSE(prepare_bitmap(bytes.data(), bytes.size(), options, &result, &err));
    EXPECT_EQ(err.kind, norvane::FailureKind::kTooLarge);
    EXPECT_EQ(err.text, c.text);
    EXPECT_TRUE(result.bmp.empty());
  }
}

TEST(ColourFromText, TakesOnlyHashAndSixOrThreeHexDigits) {
  norvane::Rgb colour;
  ASSERT_TRUE(colour_from_text("#0aFf80", &colour));
  EXPECT_TRUE(colour == (norvane::Rgb{10, 255, 128}));
  // Each digit of the short form stands twice: #F80 is #FF8800, not #F08000.
  ASSERT_TRUE(colour_from_text("#F8a", &colour));
  EXPECT_TRUE(colour == (norvane::Rgb{255, 136, 170}));
  for (const char* bad : {"", "#", "0aff80", "#0a", "#0aff", "#0aff8", "#0aff800", "#0aff8g", "#0g8", "red",
                          "#0AFF80 ", "#F80 "}) {
    EXPECT_FALSE(colour_from_text(bad, &colour)) << bad;
  }
}

}  // namespace
}  // namespace norvane_picture
