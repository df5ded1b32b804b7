#include "picture/reduce_colours.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "header_out/irgb_palette.h"

namespace norvane_picture {
namespace {

// The nearest code by the documented distance, the slow way: every colour
// compared, the lowest code kept on a tie.
std::uint8_t nearest_by_search(int red, int green, int blue) {
  std::uint8_t best = 0;
  std::uint64_t best_distance = UINT64_MAX;
  for (std::uint8_t code = 0; code < 16; ++code) {
    const norvane::Rgb c = norvane::irgb_colour(code);
    const std::int64_t dr = red - c.red, dg = green - c.green, db = blue - c.blue;
    const std::uint64_t distance = static_cast<std::uint64_t>(2126 * dr * dr + 7152 * dg * dg + 722 * db * db);
    if (distance < best_distance) {
      best = code;
      best_distance = distance;
    }
  }
  return best;
}

TEST(NearestCode, AgreesWithASearchOfAllSixteen) {
  // Every value near the levels (0, 85, 170, 255) and the midpoints between
  // them, where ties fall, and a coarse grid elsewhere.
  std::vector<int> values;
  for (int v = 0; v < 256; ++v) {
    const int m = v % 85;
    if (m <= 2 || m >= 83 || (m >= 41 && m <= 44) || v % 7 == 0) values.push_back(v);
  }
  for (int r : values) {
    for (int g : values) {
      for (int b : values) {
        ASSERT_EQ(nearest_code(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)),
                  nearest_by_search(r, g, b))
            << r << "," << g << "," << b;
      }
    }
  }
}

// Where the nearest colour of intensity 0 and the nearest of intensity 1 are
// at one distance, such as for (10, 51, 54), the lower code is taken, in
// nearest_code and in the nearest mode: every such colour, found by search.
TEST(NearestCode, TiesBetweenTheIntensitiesTakeTheLowerCode) {
  // An intensity's 8 colours hold every choice of its two levels in each
  // channel, so its nearest is at the sum of each channel's nearer level.
  std::uint64_t channel[2][256];
  for (int intensity = 0; intensity < 2; ++intensity) {
    for (int v = 0; v < 256; ++v) {
      const std::int64_t low = v - 85 * intensity, high = v - 170 - 85 * intensity;
      channel[intensity][v] = static_cast<std::uint64_t>(std::min(low * low, high * high));
    }
  }
  std::vector<std::uint8_t> ties;  // RGB
  for (int r = 0; r < 256; ++r) {
    for (int g = 0; g < 256; ++g) {
      for (int b = 0; b < 256; ++b) {
        std::uint64_t nearest[2];
        for (int i = 0; i < 2; ++i) nearest[i] = 2126 * channel[i][r] + 7152 * channel[i][g] + 722 * channel[i][b];
        if (nearest[0] == nearest[1]) {
          ties.insert(ties.end(), {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)});
        }
      }
    }
  }
  const std::uint64_t count = ties.size() / 3;
  bool example = false;
  for (std::uint64_t i = 0; i < count; ++i) example |= ties[3 * i] == 10 && ties[3 * i + 1] == 51 && ties[3 * i + 2] == 54;
  ASSERT_TRUE(example);
  const std::vector<std::uint8_t> codes = colour_codes(ties.data(), count, 1, ColourMode::kNearest);
  for (std::uint64_t i = 0; i < count; ++i) {
    const int r = ties[3 * i], g = ties[3 * i + 1], b = ties[3 * i + 2];
    const std::uint8_t lowest = nearest_by_search(r, g, b);
    EXPECT_EQ(nearest_code(ties[3 * i], ties[3 * i + 1], ties[3 * i + 2]), lowest) << r << "," << g << "," << b;
    EXPECT_EQ(codes[i], lowest) << r << "," << g << "," << b;
  }
}

// Error diffusion keeps a flat colour's average: the mean of the colours
// chosen is near the colour itself, where nearest gives one colour.
TEST(ColourCodes, DiffusionKeepsTheAverageOfAFlatColour) {
  const std::uint64_t width = 64, height = 64;
  // Colours between palette colours along one line: greys, a dark blue, a yellow.
  for (const norvane::Rgb flat : {norvane::Rgb{128, 128, 128}, norvane::Rgb{200, 200, 200},
                                          norvane::Rgb{0, 0, 100}, norvane::Rgb{220, 220, 50}}) {
    std::vector<std::uint8_t> rgb;
    for (std::uint64_t i = 0; i < width * height; ++i) rgb.insert(rgb.end(), {flat.red, flat.green, flat.blue});
    for (ColourMode mode : {ColourMode::kFloydSteinberg, ColourMode::kAtkinson}) {
      const std::vector<std::uint8_t> codes = colour_codes(rgb.data(), width, height, mode);
      std::uint64_t sum[3] = {0, 0, 0};
      for (std::uint8_t code : codes) {
        const norvane::Rgb c = norvane::irgb_colour(code);
        sum[0] += c.red;
        sum[1] += c.green;
        sum[2] += c.blue;
      }
      const int expected[3] = {flat.red, flat.green, flat.blue};
      // Atkinson passes on only 6/8 of the error, so it may stay further off.
      const double tolerance = mode == ColourMode::kAtkinson ? 24 : 8;
      for (int ch = 0; ch < 3; ++ch) {
        EXPECT_NEAR(static_cast<double>(sum[ch]) / (width * height), expected[ch], tolerance)
            << colour_mode_name(mode) << " channel " << ch << " of " << int(flat.red) << "," << int(flat.green) << ","
            << int(flat.blue);
      }
    }
  }
}

// Art in the 16 colours keeps its codes in every mode, with each code met at
// every place of the 8 by 8 ordered matrix, its largest offsets too.
TEST(ColourCodes, KeepEachOfTheSixteenColoursOnItsCodeInEveryMode) {
  const std::uint64_t width = 8 * 16, height = 8;
  std::vector<std::uint8_t> rgb;
  std::vector<std::uint8_t> expected;
  for (std::uint64_t y = 0; y < height; ++y) {
    for (std::uint64_t x = 0; x < width; ++x) {
      const std::uint8_t code = static_cast<std::uint8_t>((x / 8 + 5 * y) % 16);
      const norvane::Rgb c = norvane::irgb_colour(code);
      rgb.insert(rgb.end(), {c.red, c.green, c.blue});
      expected.push_back(code);
    }
  }
  for (ColourMode mode : {ColourMode::kKeep, ColourMode::kNearest, ColourMode::kFloydSteinberg,
                          ColourMode::kAtkinson, ColourMode::kOrdered}) {
    EXPECT_EQ(colour_codes(rgb.data(), width, height, mode), expected) << colour_mode_name(mode);
  }
}

// Narrow pictures: the error that falls beside the picture is dropped, not
// written over other pixels (the sanitizers watch the rest).
TEST(ColourCodes, NarrowPicturesInEveryMode) {
  for (std::uint64_t width : {1u, 2u, 3u}) {
    const std::uint64_t height = 5;
    std::vector<std::uint8_t> rgb(3 * width * height);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(37 * i + 11);
    for (ColourMode mode : {ColourMode::kKeep, ColourMode::kNearest, ColourMode::kFloydSteinberg,
                            ColourMode::kAtkinson, ColourMode::kOrdered}) {
      const std::vector<std::uint8_t> codes = colour_codes(rgb.data(), width, height, mode);
      ASSERT_EQ(codes.size(), width * height);
      for (std::uint8_t code : codes) EXPECT_LT(code, 16);
    }
  }
}

}  // namespace
}  // namespace norvane_picture
