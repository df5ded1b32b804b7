#include "picture/scale.h"

#include <gtest/gtest.h>

#include "picture/linear_light.h"

namespace norvane_picture {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture whose pixel (x, y) is (x, y, x + y), told apart everywhere.
Bytes ramp(std::uint64_t width, std::uint64_t height) {
  Bytes rgb;
  for (std::uint64_t y = 0; y < height; ++y) {
    for (std::uint64_t x = 0; x < width; ++x) {
      rgb.insert(rgb.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                             static_cast<std::uint8_t>(x + y)});
    }
  }
  return rgb;
}

TEST(SizeFromText, TakesBothSidesOrOne) {
  struct Case {
    const char* text;
    bool ok;
    std::uint64_t width, height;
  };
  const Case cases[] = {
      {"32x24", true, 32, 24},   {"32x", true, 32, 0},        {"x24", true, 0, 24},
      {"4294967296x1", true, 4294967296u, 1},
      {"0x24", false, 0, 0},     {"32x0", false, 0, 0},        {"x", false, 0, 0},   {"", false, 0, 0},
      {"32", false, 0, 0},       {"32X24", false, 0, 0},       {"32x24x2", false, 0, 0},
      {"-3x4", false, 0, 0},     {"+3x4", false, 0, 0},        {" 3x4", false, 0, 0},
      {"4294967297x1", false, 0, 0}, {"99999999999x1", false, 0, 0},
      {"032x24", false, 0, 0},   {"32x024", false, 0, 0},      {"x07", false, 0, 0},
  };
  for (const Case& c : cases) {
    std::uint64_t width = 7, height = 7;
    EXPECT_EQ(size_from_text(c.text, &width, &height), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(width, c.width) << c.text;
      EXPECT_EQ(height, c.height) << c.text;
    }
  }
}

TEST(ScaledSize, ASideLeftOutKeepsTheAspectRatio) {
  struct Case {
    std::uint64_t want_width, want_height, width, height;
  };
  // From a 640 by 480 picture.
  const Case cases[] = {{0, 0, 640, 480}, {32, 24, 32, 24}, {32, 0, 32, 24}, {0, 24, 32, 24},
                        {33, 0, 33, 25},  {1, 0, 1, 1},     {0, 1, 1, 1},   {100, 7, 100, 7}};
  for (const Case& c : cases) {
    std::uint64_t width = 0, height = 0;
    scaled_size(640, 480, c.want_width, c.want_height, &width, &height);
    EXPECT_EQ(width, c.width) << c.want_width << "x" << c.want_height;
    EXPECT_EQ(height, c.height) << c.want_width << "x" << c.want_height;
  }
}

// Nearest: a whole-number enlargement makes each pixel a block; a
// whole-number reduction keeps one pixel of each block, the same one.
TEST(ScaleRgb, NearestGivesWholeBlocks) {
  const Bytes small = ramp(5, 3);
  const Bytes big = scale_rgb(small.data(), 5, 3, 15, 12, ScaleFilter::kNearest);
  for (std::uint64_t y = 0; y < 12; ++y) {
    for (std::uint64_t x = 0; x < 15; ++x) {
      for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(big[3 * (y * 15 + x) + c], small[3 * (y / 4 * 5 + x / 3) + c]) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(scale_rgb(big.data(), 15, 12, 5, 3, ScaleFilter::kNearest), small);
}

// Box: black and white in equal parts give half the light, sRGB 188, not
// the 128 of a mean of the stored values; a flat colour stays exact at any
// ratio, up or down.
TEST(ScaleRgb, BoxAveragesLightAndKeepsAFlatColour) {
  const Bytes checker = {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0};
  EXPECT_EQ(scale_rgb(checker.data(), 2, 2, 1, 1, ScaleFilter::kBox), (Bytes{188, 188, 188}));
  // A row of 3 made 4: each output pixel covers 3/4 of a source pixel, the
  // second a third of black and two thirds of white; the edges keep theirs.
  const Bytes row = {0, 0, 0, 255, 255, 255, 0, 0, 0};
  const Bytes wider = scale_rgb(row.data(), 3, 1, 4, 1, ScaleFilter::kBox);
  const std::uint8_t two_thirds = srgb_of_linear((2 * kLinearWhite + 1) / 3);
  EXPECT_EQ(wider, (Bytes{0, 0, 0, two_thirds, two_thirds, two_thirds, two_thirds, two_thirds, two_thirds, 0, 0, 0}));
  for (const auto& size : {std::pair<int, int>{7, 5}, {3, 2}, {1, 1}, {23, 17}, {50, 1}}) {
    const std::uint64_t width = 11, height = 9;
    Bytes flat;
    for (std::uint64_t i = 0; i < width * height; ++i) flat.insert(flat.end(), {170, 85, 255});
    const Bytes scaled = scale_rgb(flat.data(), width, height, size.first, size.second, ScaleFilter::kBox);
    Bytes expected;
    for (int i = 0; i < size.first * size.second; ++i) expected.insert(expected.end(), {170, 85, 255});
    EXPECT_EQ(scaled, expected) << size.first << "x" << size.second;
  }
}

}  // namespace
}  // namespace norvane_picture
