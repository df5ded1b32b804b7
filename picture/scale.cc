#include "picture/scale.h"

#include <algorithm>

#include "picture/linear_light.h"

namespace norvane_picture {

const char kScaleFilterNames[] = "box or nearest";

namespace {

constexpr std::uint64_t kMaxSide = std::uint64_t{1} << 32;

bool side_from_text(const std::string& text, std::uint64_t* side) {
  // A leading zero is refused, as the build rule's and the page's patterns refuse it.
  if (text.empty() || text.size() > 10 || text[0] == '0') return false;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = 10 * value + static_cast<std::uint64_t>(c - '0');
  }
  if (value == 0 || value > kMaxSide) return false;
  *side = value;
  return true;
}

// Output pixel i of `to` along a side spans [i * from, (i + 1) * from), and
// source pixel j [j * to, (j + 1) * to): the overlaps are whole numbers,
// `from` in all for each output pixel.
inline std::uint64_t overlap(std::uint64_t i, std::uint64_t j, std::uint64_t from, std::uint64_t to) {
  return std::min((i + 1) * from, (j + 1) * to) - std::max(i * from, j * to);
}

// Means in linear light: each output row sums, over the source rows it
// covers, each row's sums over the columns each output pixel covers, weighed
// by the overlaps. The sum is at most white * width * height, so 64 bits hold it.
std::vector<std::uint8_t> box(const std::uint8_t* rgb, std::uint64_t width, std::uint64_t height,
                              std::uint64_t to_width, std::uint64_t to_height) {
  const std::uint64_t whole = width * height;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(3 * to_width * to_height));
  std::vector<std::uint64_t> sums(static_cast<std::size_t>(3 * to_width));
  for (std::uint64_t y = 0; y < to_height; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    const std::uint64_t last_row = ((y + 1) * height - 1) / to_height;
    for (std::uint64_t r = y * height / to_height; r <= last_row; ++r) {
      const std::uint64_t row_weight = overlap(y, r, height, to_height);
      const std::uint8_t* in = rgb + 3 * r * width;
      std::uint64_t* sum = sums.data();
      for (std::uint64_t x = 0; x < to_width; ++x, sum += 3) {
        const std::uint64_t last = ((x + 1) * width - 1) / to_width;
        std::uint64_t red = 0, green = 0, blue = 0;
        for (std::uint64_t j = x * width / to_width; j <= last; ++j) {
          const std::uint64_t weight = overlap(x, j, width, to_width);
          red += weight * kToLinear[in[3 * j]];
          green += weight * kToLinear[in[3 * j + 1]];
          blue += weight * kToLinear[in[3 * j + 2]];
        }
        sum[0] += row_weight * red;
        sum[1] += row_weight * green;
        sum[2] += row_weight * blue;
      }
    }
    std::uint8_t* to = out.data() + 3 * y * to_width;
    for (std::size_t i = 0; i < sums.size(); ++i) {
      to[i] = srgb_of_linear(static_cast<std::int32_t>((sums[i] + whole / 2) / whole));
    }
  }
  return out;
}

// The source pixel under an output pixel's centre: (2i + 1) * from / (2 * to).
std::vector<std::uint8_t> nearest(const std::uint8_t* rgb, std::uint64_t width, std::uint64_t height,
                                  std::uint64_t to_width, std::uint64_t to_height) {
  std::vector<std::uint64_t> columns(static_cast<std::size_t>(to_width));
  for (std::uint64_t x = 0; x < to_width; ++x) columns[static_cast<std::size_t>(x)] = (2 * x + 1) * width / (2 * to_width);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(3 * to_width * to_height));
  for (std::uint64_t y = 0; y < to_height; ++y) {
    const std::uint8_t* in = rgb + 3 * ((2 * y + 1) * height / (2 * to_height)) * width;
    std::uint8_t* to = out.data() + 3 * y * to_width;
    for (std::uint64_t x = 0; x < to_width; ++x) {
      const std::uint8_t* pixel = in + 3 * columns[static_cast<std::size_t>(x)];
      to[3 * x] = pixel[0];
      to[3 * x + 1] = pixel[1];
      to[3 * x + 2] = pixel[2];
    }
  }
  return out;
}

}  // namespace

bool scale_filter_from_name(const std::string& name, ScaleFilter* filter) {
  if (name == "box") {
    *filter = ScaleFilter::kBox;
  } else if (name == "nearest") {
    *filter = ScaleFilter::kNearest;
  } else {
    return false;
  }
  return true;
}

const char* scale_filter_name(ScaleFilter filter) { return filter == ScaleFilter::kBox ? "box" : "nearest"; }

bool size_from_text(const std::string& text, std::uint64_t* width, std::uint64_t* height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos || text.find('x', x + 1) != std::string::npos) return false;
  const std::string w = text.substr(0, x);
  const std::string h = text.substr(x + 1);
  if (w.empty() && h.empty()) return false;
  std::uint64_t want_width = 0;
  std::uint64_t want_height = 0;
  if (!w.empty() && !side_from_text(w, &want_width)) return false;
  if (!h.empty() && !side_from_text(h, &want_height)) return false;
  *width = want_width;
  *height = want_height;
  return true;
}

void scaled_size(std::uint64_t width, std::uint64_t height, std::uint64_t want_width, std::uint64_t want_height,
                 std::uint64_t* to_width, std::uint64_t* to_height) {
  // Sides of at most 2^32 and pictures within the cap keep the products in 64 bits.
  if (want_width == 0 && want_height == 0) {
    want_width = width;
    want_height = height;
  } else if (want_height == 0) {
    want_height = std::max<std::uint64_t>(1, (2 * want_width * height + width) / (2 * width));
  } else if (want_width == 0) {
    want_width = std::max<std::uint64_t>(1, (2 * want_height * width + height) / (2 * height));
  }
  *to_width = want_width;
  *to_height = want_height;
}

std::vector<std::uint8_t> scale_rgb(const std::uint8_t* rgb, std::uint64_t width, std::uint64_t height,
                                    std::uint64_t to_width, std::uint64_t to_height, ScaleFilter filter) {
  if (filter == ScaleFilter::kNearest) return nearest(rgb, width, height, to_width, to_height);
  return box(rgb, width, height, to_width, to_height);
}

}  // namespace norvane_picture
