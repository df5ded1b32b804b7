/*
 * Checks the blending of one channel and the in-place turn from RGBA to RGB, with expected values
 * worked out by hand at full, zero and partial alpha.
 */
#include "picture/composite.h"

#include <gtest/gtest.h>

namespace norvane_picture {
namespace {

TEST(OverBackground, RoundsToTheNearest) {
  // Held as int so that a failure prints numbers, since a uint8_t would print as a character.
  struct Case {
    int value, alpha, background, expected;
  };
  for (const Case& c : {Case{200, 255, 7, 200}, Case{200, 0, 7, 7}, Case{1, 128, 0, 1},  // 0.502, not cut to 0
                        Case{255, 128, 0, 128}, Case{0, 128, 255, 127}, Case{100, 1, 255, 254},
                        Case{254, 127, 0, 127}, Case{17, 200, 240, 65}}) {
    EXPECT_EQ(over_background(static_cast<std::uint8_t>(c.value), static_cast<std::uint8_t>(c.alpha),
                              static_cast<std::uint8_t>(c.background)),
              c.expected)
        << c.value << " at " << c.alpha << " over " << c.background;
  }
}

TEST(CompositeOver, MakesRgbInPlaceOverTheBackground) {
  // Opaque, clear and half-clear pixels. The last one's green is (128 * 255 + 127 * 100 + 127) /
  // 255 = 178.
  std::vector<std::uint8_t> pixels = {10, 20, 30, 255, 10, 20, 30, 0, 255, 255, 255, 128};
  composite_over(pixels.data(), 3, norvane::Rgb{0, 100, 200});
  pixels.resize(9);
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{10, 20, 30, 0, 100, 200, 128, 178, 228}));
}

}  // namespace
}  // namespace norvane_picture
