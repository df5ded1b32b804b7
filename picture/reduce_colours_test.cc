#include "picture/reduce_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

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

// The colour a flat patch shows from a step back, its pixels' mean taken in
// linear light, against the source colour: the CIELAB distance.
double srgb_to_linear(double v) {
  v /= 255;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
std::array<double, 3> lab_of_linear(const double rgb[3]) {
  const double x = (0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2]) / 0.95047;
  const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
  const double z = (0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2]) / 1.08883;
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double patch_delta_e(const norvane::Rgb& source, const std::vector<std::uint8_t>& codes) {
  double mean[3] = {0, 0, 0};
  for (std::uint8_t code : codes) {
    const norvane::Rgb c = norvane::irgb_colour(code);
    mean[0] += srgb_to_linear(c.red) / static_cast<double>(codes.size());
    mean[1] += srgb_to_linear(c.green) / static_cast<double>(codes.size());
    mean[2] += srgb_to_linear(c.blue) / static_cast<double>(codes.size());
  }
  const double linear[3] = {srgb_to_linear(source.red), srgb_to_linear(source.green), srgb_to_linear(source.blue)};
  const std::array<double, 3> a = lab_of_linear(linear);
  const std::array<double, 3> b = lab_of_linear(mean);
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Flat 64 by 64 patches of colours that art holds keep their colour from a
// step back, against what a well-known Floyd-Steinberg remap into the same
// 16 colours reaches (its figures measured once, here as the bounds):
// Floyd-Steinberg as close on the whole and within 3 on each patch, Atkinson,
// which drops a quarter of the error, within twice, ordered within 1.5 times
// and 20 on each. Ordered's pattern repeats every 8 pixels each way.
TEST(ColourCodes, FlatPatchesKeepTheirColourFromAStepBack) {
  struct Patch {
    const char* name;
    norvane::Rgb colour;
    double reference;
  };
  const Patch patches[] = {
      {"skin", {224, 172, 140}, 11.3},   {"UI blue", {51, 153, 255}, 27.4}, {"sky", {48, 68, 151}, 9.6},
      {"orange", {230, 126, 34}, 13.6},  {"purple", {128, 64, 160}, 10.4},  {"olive", {128, 128, 0}, 16.6},
      {"pink", {255, 182, 193}, 23.4},   {"teal", {0, 128, 128}, 7.0},      {"brown", {139, 69, 19}, 15.9},
      {"mid grey", {128, 128, 128}, 3.3}, {"near-black", {20, 20, 24}, 10.4}, {"cream", {255, 253, 208}, 7.8},
      {"violet", {100, 40, 160}, 7.6},
  };
  const std::uint64_t side = 64;
  double reference_mean = 0;
  for (const Patch& patch : patches) reference_mean += patch.reference / std::size(patches);
  struct Bound {
    ColourMode mode;
    double mean_factor;
    double over_reference;  // on each patch, at most its reference plus this
    double most;            // and at most this
  };
  for (const Bound& bound : {Bound{ColourMode::kFloydSteinberg, 1, 3, 1e9}, Bound{ColourMode::kAtkinson, 2, 1e9, 1e9},
                             Bound{ColourMode::kOrdered, 1.5, 1e9, 20}}) {
    double mean = 0;
    for (const Patch& patch : patches) {
      std::vector<std::uint8_t> rgb;
      for (std::uint64_t i = 0; i < side * side; ++i) {
        rgb.insert(rgb.end(), {patch.colour.red, patch.colour.green, patch.colour.blue});
      }
      const std::vector<std::uint8_t> codes = colour_codes(rgb.data(), side, side, bound.mode);
      const double delta_e = patch_delta_e(patch.colour, codes);
      mean += delta_e / std::size(patches);
      EXPECT_LE(delta_e, std::min(patch.reference + bound.over_reference, bound.most))
          << colour_mode_name(bound.mode) << " " << patch.name;
      if (bound.mode == ColourMode::kOrdered) {
        for (std::uint64_t i = 0; i < side * side; ++i) {
          ASSERT_EQ(codes[i], codes[(i / side % 8) * side + i % side % 8]) << patch.name << " pixel " << i;
        }
      }
    }
    EXPECT_LE(mean, bound.mean_factor * reference_mean) << colour_mode_name(bound.mode);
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
  for (const ColourModeEntry& entry : colour_modes()) {
    EXPECT_EQ(colour_codes(rgb.data(), width, height, entry.mode), expected) << entry.name;
  }
}

// Narrow pictures: the error that falls beside the picture is dropped, not
// written over other pixels (the sanitizers watch the rest).
TEST(ColourCodes, NarrowPicturesInEveryMode) {
  for (std::uint64_t width : {1u, 2u, 3u}) {
    const std::uint64_t height = 5;
    std::vector<std::uint8_t> rgb(3 * width * height);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(37 * i + 11);
    for (const ColourModeEntry& entry : colour_modes()) {
      const std::vector<std::uint8_t> codes = colour_codes(rgb.data(), width, height, entry.mode);
      ASSERT_EQ(codes.size(), width * height);
      for (std::uint8_t code : codes) EXPECT_LT(code, 16);
    }
  }
}

}  // namespace
}  // namespace norvane_picture
