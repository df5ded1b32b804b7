#ifndef NORVANE_PREVIEW_PICTURE_H_
#define NORVANE_PREVIEW_PICTURE_H_

#include <array>
#include <cstdint>
#include <vector>

namespace norvane_preview {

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

#endif  // NORVANE_PREVIEW_PICTURE_H_
