#ifndef NORVANE_PICTURE_COMPOSITE_H_
#define NORVANE_PICTURE_COMPOSITE_H_

#include <cstdint>

#include "header_out/irgb_palette.h"

namespace norvane_picture {

/// One channel of a pixel of alpha `alpha` and value `value` laid over
/// `background`: (alpha * value + (255 - alpha) * background + 127) / 255,
/// rounded down, which is the nearest whole number.
std::uint8_t over_background(std::uint8_t value, std::uint8_t alpha, std::uint8_t background);

/// Turns the `count` RGBA pixels at `pixels` into RGB bytes, in place (the
/// first 3 * count bytes), each laid over `background` as over_background
/// lays a channel.
void composite_over(std::uint8_t* pixels, std::uint64_t count, const norvane::Rgb& background);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_COMPOSITE_H_
