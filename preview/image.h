#ifndef NORVANE_PREVIEW_IMAGE_H_
#define NORVANE_PREVIEW_IMAGE_H_

#include <cstdint>
#include <vector>

#include "header_out/irgb_palette.h"

namespace norvane_preview {

// The preview draws in the header format's colours.
using norvane::Palette;
using norvane::Rgb;

/// Pixel values (colour codes or 4-bit indices, 0 to 15), one byte per pixel,
/// top row first, drawn in `palette`; `irgb` when that is the colour-code palette.
struct Picture {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  std::vector<std::uint8_t> values;
  Palette palette{};
  bool irgb = true;
};

/// Red, green and blue bytes for each pixel, top row first.
struct Image {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  std::vector<std::uint8_t> rgb;
};

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_IMAGE_H_
