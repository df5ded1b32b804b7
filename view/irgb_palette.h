#ifndef NORVANE_VIEW_IRGB_PALETTE_H_
#define NORVANE_VIEW_IRGB_PALETTE_H_

#include <cstdint>

#include "view/picture.h"

namespace norvane_view {

/// The colour of code `code` (bit 3 intensity, then red, green, blue): 170 in
/// each channel whose bit is set, plus 85 in every channel with intensity.
Rgb irgb_colour(std::uint8_t code);

/// The 16 colours in code order.
Palette irgb_palette();

}  // namespace norvane_view

#endif  // NORVANE_VIEW_IRGB_PALETTE_H_
