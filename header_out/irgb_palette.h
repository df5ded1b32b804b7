#ifndef NORVANE_HEADER_OUT_IRGB_PALETTE_H_
#define NORVANE_HEADER_OUT_IRGB_PALETTE_H_

#include <array>
#include <cstdint>

namespace norvane {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};
inline bool operator==(const Rgb& a, const Rgb& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

/// The colours that the 16 pixel values stand for.
using Palette = std::array<Rgb, 16>;

/// The colour of code `code` (bit 3 intensity, then red, green, blue): 170 in
/// each channel whose bit is set, plus 85 in every channel with intensity.
/// colour_code gives each of these back its own code.
Rgb irgb_colour(std::uint8_t code);

/// The 16 colours in code order.
Palette irgb_palette();

}  // namespace norvane

#endif  // NORVANE_HEADER_OUT_IRGB_PALETTE_H_
