/*
 * Derives each palette entry from the bits of its code.
 */
#include "header_out/irgb_palette.h"

namespace norvane {

Rgb irgb_colour(std::uint8_t code) {
  const int bright = (code & 8) != 0 ? 85 : 0;
  // The sum peaks at 170 + 85 = 255, so the cast never truncates; code 12 gives 255, 85, 85.
  auto channel = [&](int bit) { return static_cast<std::uint8_t>(((code & bit) != 0 ? 170 : 0) + bright); };
  return Rgb{channel(4), channel(2), channel(1)};
}

Palette irgb_palette() {
  Palette palette;
  for (std::uint8_t code = 0; code < 16; ++code) palette[code] = irgb_colour(code);
  return palette;
}

}  // namespace norvane
