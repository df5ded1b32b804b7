/*
 * Checks the colour formula two ways: a round trip through colour_code for all 16 codes, and fixed
 * values for seven of them.
 */
#include "header_out/irgb_palette.h"

#include <gtest/gtest.h>

#include "header_out/colour.h"

namespace norvane {
namespace {

// Art prepared in these colours loses nothing more in the converter.
TEST(IrgbPalette, EveryColourReducesToItsOwnCode) {
  for (std::uint8_t code = 0; code < 16; ++code) {
    const Rgb c = irgb_colour(code);
    // The arguments go blue, green, red, the reverse of Rgb's field order.
    EXPECT_EQ(colour_code(c.blue, c.green, c.red), code) << int(code);
  }
}

TEST(IrgbPalette, ReferenceColours) {
  struct Case {
    std::uint8_t code;
    Rgb colour;
  };
  // Code 6 keeps green at 170; it is not halved to make brown.
  for (const Case& c : {Case{0, {0, 0, 0}}, Case{1, {0, 0, 170}}, Case{6, {170, 170, 0}},
                        Case{7, {170, 170, 170}}, Case{8, {85, 85, 85}}, Case{12, {255, 85, 85}},
                        Case{15, {255, 255, 255}}}) {
    const Rgb got = irgb_colour(c.code);
    EXPECT_TRUE(got == c.colour) << int(c.code) << ": " << int(got.red) << "," << int(got.green) << ","
                                 << int(got.blue);
  }
}

}  // namespace
}  // namespace norvane
