#include "picture/composite.h"

namespace norvane_picture {

std::uint8_t over_background(std::uint8_t value, std::uint8_t alpha, std::uint8_t background) {
  const std::uint32_t mixed = std::uint32_t{alpha} * value + (255u - alpha) * background;
  return static_cast<std::uint8_t>((mixed + 127) / 255);
}

void composite_over(std::uint8_t* bytes, std::uint64_t count, const norvane::Rgb& background) {
  // Forward, in place: pixel i's three bytes go to 3i, never past the 4i it is read from.
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint8_t* from = bytes + 4 * i;
    std::uint8_t* to = bytes + 3 * i;
    const std::uint8_t alpha = from[3];
    if (alpha == 255) {
      const std::uint8_t red = from[0], green = from[1], blue = from[2];
      to[0] = red;
      to[1] = green;
      to[2] = blue;
    } else {
      const std::uint8_t red = from[0], green = from[1], blue = from[2];
      to[0] = over_background(red, alpha, background.red);
      to[1] = over_background(green, alpha, background.green);
      to[2] = over_background(blue, alpha, background.blue);
    }
  }
}

}  // namespace norvane_picture
