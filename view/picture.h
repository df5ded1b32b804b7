#ifndef NORVANE_VIEW_PICTURE_H_
#define NORVANE_VIEW_PICTURE_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace norvane_view {

/// The most pixels a drawing may have, after scaling.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 28;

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

/// The failure text for the picture of `name`, `width` by `height`, when it
/// needs more than kMaxPixels as `scale`-by-`scale` blocks; else "".
std::string too_large_problem(const std::string& name, std::uint64_t width, std::uint64_t height,
                              std::uint64_t scale);

/// The failure text for the picture of `name` when it is empty or too large; else "".
std::string size_problem(const std::string& name, std::uint64_t width, std::uint64_t height,
                         std::uint64_t scale);

/// Sizes `*bytes` to `size`, failing with a text instead of throwing.
bool resize_bytes(std::vector<std::uint8_t>* bytes, std::uint64_t size, std::string* err);

/// Splits `rows` rows of `row_bytes` bytes into two pixels a byte, the left one
/// in the high nibble when `high_first`, in the colour-code palette.
bool unpack_rows(const std::vector<std::uint8_t>& bytes, std::uint64_t row_bytes, std::uint64_t rows,
                 bool high_first, Picture* picture, std::string* err);

/// The picture's pixels in its palette's colours.
bool colour_image(const Picture& picture, Image* image, std::string* err);

/// `left` and `right`, of equal heights, next to each other.
bool side_by_side(const Image& left, const Image& right, Image* joined, std::string* err);

/// Every pixel of `image` as a `scale`-by-`scale` block.
bool scale_image(const Image& image, std::uint64_t scale, Image* scaled, std::string* err);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_PICTURE_H_
