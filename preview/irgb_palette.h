#ifndef NORVANE_PREVIEW_IRGB_PALETTE_H_
#define NORVANE_PREVIEW_IRGB_PALETTE_H_

#include <cstdint>

#include "preview/picture.h"

namespace norvane_preview {

/// The colour of code `code` (bit 3 intensity, then red, green, blue): 170 in
/// each channel whose bit is set, plus 85 in every channel with intensity.
Rgb irgb_colour(std::uint8_t code);

/// The 16 colours in code order.
Palette irgb_palette();

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_IRGB_PALETTE_H_
