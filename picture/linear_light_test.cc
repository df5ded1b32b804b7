#include "picture/linear_light.h"

#include <gtest/gtest.h>

#include <cmath>

namespace norvane_picture {
namespace {

// The written-out table is the sRGB curve, and reading it backward gives
// each value again; the palette's levels are its entries.
TEST(LinearLight, TableIsTheSrgbCurveAndReadsBack) {
  for (int v = 0; v < 256; ++v) {
    const double s = v / 255.0;
    const double linear = s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    EXPECT_NEAR(kToLinear[static_cast<std::size_t>(v)], linear * kLinearWhite, 0.5 + 1e-6) << v;
    EXPECT_EQ(srgb_of_linear(kToLinear[static_cast<std::size_t>(v)]), v);
  }
  EXPECT_EQ(kToLinear[85], kLinearLow);
  EXPECT_EQ(kToLinear[170], kLinearHigh);
  EXPECT_EQ(kToLinear[255], kLinearWhite);
  // Halfway between two entries the lower; beyond the ends the ends.
  for (int v = 0; v < 255; ++v) {
    const std::int32_t low = kToLinear[static_cast<std::size_t>(v)];
    const std::int32_t high = kToLinear[static_cast<std::size_t>(v + 1)];
    if ((high - low) % 2 == 0) {
      EXPECT_EQ(srgb_of_linear((low + high) / 2), v);
      EXPECT_EQ(srgb_of_linear((low + high) / 2 + 1), v + 1);
    }
  }
  EXPECT_EQ(srgb_of_linear(-5), 0);
  EXPECT_EQ(srgb_of_linear(kLinearWhite + 5), 255);
}

// Colours mixes reach stay as they are; the others are moved onto the edge
// of what mixes reach, no further.
TEST(LinearLight, IntoReachMovesOnlyColoursBeyondTheMixes) {
  struct Case {
    std::int32_t in[3];
    bool moves;
  };
  const Case cases[] = {
      {{0, 0, 0}, false},
      {{kLinearWhite, kLinearWhite, kLinearWhite}, false},
      {{kLinearHigh, 0, 0}, false},                        // a colour of intensity 0
      {{kLinearWhite, kLinearLow, kLinearLow}, false},     // one of intensity 1
      {{kLinearHigh, kLinearLow / 2, 0}, false},           // a mix within
      {{kLinearWhite, kToLinear[128], 0}, true},           // full orange: red needs intensity 1, blue forbids it
      {{kToLinear[51], kToLinear[153], kLinearWhite}, true},
  };
  for (const Case& c : cases) {
    std::int32_t rgb[3] = {c.in[0], c.in[1], c.in[2]};
    into_reach(rgb);
    const bool moved = rgb[0] != c.in[0] || rgb[1] != c.in[1] || rgb[2] != c.in[2];
    EXPECT_EQ(moved, c.moves) << c.in[0] << "," << c.in[1] << "," << c.in[2];
    // Within reach afterwards, and a second move changes nothing.
    std::int32_t again[3] = {rgb[0], rgb[1], rgb[2]};
    into_reach(again);
    EXPECT_EQ(again[0], rgb[0]);
    EXPECT_EQ(again[1], rgb[1]);
    EXPECT_EQ(again[2], rgb[2]);
  }
}

}  // namespace
}  // namespace norvane_picture
