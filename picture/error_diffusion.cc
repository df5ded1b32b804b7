#include "picture/error_diffusion.h"

#include <algorithm>
#include <array>

#include "picture/linear_light.h"

namespace norvane_picture {

namespace {

// A pixel's light plus what it is passed is held to -1/2 to 3/2 of white:
// enough to carry a dark or bright run's error, too little to run away.
constexpr std::int32_t kLeast = -32768;
constexpr std::int32_t kMost = 98303;
constexpr int kBucketShift = 4;
constexpr std::size_t kBuckets = static_cast<std::size_t>((kMost - kLeast + 1) >> kBucketShift);

// For light held to kLeast..kMost, in buckets of 16, the squared distance of
// its sRGB value (in quarters) to the nearer level of each intensity: a
// code's channel is 0 or 170 at intensity 0, 85 or 255 at intensity 1, so
// each intensity's nearest code is found channel by channel. Both in one
// word, intensity 0's in the low half: at most 6554^2, so that the weighted
// sums of three channels stay in their halves. The sRGB value is the sRGB
// table read backward between its entries, its end slopes carried on beyond
// black and white; the buckets above `upper0` (`upper1`) are nearer the
// upper level at intensity 0 (1), a tie taking the lower.
struct Distances {
  std::array<std::uint64_t, kBuckets> both;
  std::size_t upper0 = 0;
  std::size_t upper1 = 0;
};

Distances make_distances() {
  Distances table{};
  const std::array<std::uint16_t, 256>& to = kToLinear;
  int i = 0;
  for (std::size_t b = 0; b < kBuckets; ++b) {
    const std::int32_t v = kLeast + static_cast<std::int32_t>(b << kBucketShift) + (1 << (kBucketShift - 1));
    std::int32_t s;
    if (v < 0) {
      s = 4 * v / (to[1] - to[0]);
    } else if (v >= kLinearWhite) {
      s = 4 * 255 + 4 * (v - kLinearWhite) / (to[255] - to[254]);
    } else {
      while (to[static_cast<std::size_t>(i + 1)] <= v) ++i;
      const std::int32_t low = to[static_cast<std::size_t>(i)];
      const std::int32_t high = to[static_cast<std::size_t>(i + 1)];
      s = 4 * i + 4 * (v - low) / (high - low);
    }
    const bool up0 = s > 4 * 85;
    const bool up1 = s > 4 * 170;
    const std::int64_t d0 = s - (up0 ? 4 * 170 : 0);
    const std::int64_t d1 = s - (up1 ? 4 * 255 : 4 * 85);
    table.both[b] = static_cast<std::uint64_t>(d0 * d0) | static_cast<std::uint64_t>(d1 * d1) << 32;
    if (!up0) table.upper0 = b;
    if (!up1) table.upper1 = b;
  }
  return table;
}

const Distances& distances() {
  static const Distances table = make_distances();
  return table;
}

// The code nearest to `light` (each channel held to kLeast..kMost), by the
// squared differences of their sRGB values weighted 3, 4 and 2; of codes at
// one distance the lowest (intensity 0 on a tie). `chosen` is given the
// code's light.
inline std::uint8_t nearest_of_light(const Distances& table, const std::int32_t light[3], std::int32_t chosen[3]) {
  std::size_t bucket[3];
  for (int c = 0; c < 3; ++c) bucket[c] = static_cast<std::size_t>(light[c] - kLeast) >> kBucketShift;
  const std::uint64_t both = 3 * table.both[bucket[0]] + 4 * table.both[bucket[1]] + 2 * table.both[bucket[2]];
  const bool bright = (both >> 32) < (both & 0xFFFFFFFFu);
  const std::size_t upper = bright ? table.upper1 : table.upper0;
  const std::int32_t on = bright ? kLinearWhite : kLinearHigh;
  const std::int32_t off = bright ? kLinearLow : 0;
  int code = bright ? 8 : 0;
  for (int c = 0; c < 3; ++c) {
    const bool up = bucket[c] > upper;
    chosen[c] = up ? on : off;
    code |= static_cast<int>(up) << (2 - c);
  }
  return static_cast<std::uint8_t>(code);
}

// A pixel's carried error / d for d = 2^kShift, rounded to the nearest,
// halves upward: (a + d/2) >> kShift, with a bias that is a multiple of d
// keeping the sum positive (|a| < 2^24 here). The bias and d/2 ride on what
// the pixel before passes on, and the bias's quotient is taken off the
// source light beforehand, both away from the chain from pixel to pixel.
constexpr std::int32_t kBias = 1 << 24;
template <int kShift>
constexpr std::int32_t kRounding = kBias + (1 << (kShift - 1));

// Rows of carried error, three ints a pixel, for the row being chosen and the
// two below it, with a margin of two pixels each side for the shares that
// fall outside the picture. Odd rows are walked right to left, the shares
// mirrored. What a pixel passes on is summed in registers and each place of
// the row below written once, when the last share for it is known: within
// the row to the next two pixels, below to the pixel under the one before
// (Floyd-Steinberg's 3/16, written in full: nothing else goes there) and
// into the two after. Atkinson's share two rows down is the first that place
// gets, so it is written over what that row held before.
template <bool kAtkinson>
void diffuse(const std::uint8_t* rgb, std::uint64_t width, std::uint64_t height, std::uint8_t* codes) {
  constexpr int kShift = kAtkinson ? 3 : 4;
  constexpr std::int64_t kMargin = 2;
  const std::int64_t row_ints = 3 * (static_cast<std::int64_t>(width) + 2 * kMargin);
  std::vector<std::int32_t> carried(static_cast<std::size_t>(3 * row_ints), 0);
  std::vector<std::int32_t> sources(static_cast<std::size_t>(3 * width));
  const Distances& table = distances();
  for (std::uint64_t y = 0; y < height; ++y) {
    std::int32_t* rows[3];
    for (std::uint64_t r = 0; r < 3; ++r) {
      rows[r] = carried.data() + static_cast<std::int64_t>((y + r) % 3) * row_ints + 3 * kMargin;
    }
    // The row's light, within reach, ahead of the chain from pixel to pixel.
    const std::uint8_t* in = rgb + 3 * y * width;
    for (std::uint64_t x = 0; x < width; ++x) {
      std::int32_t* source = sources.data() + 3 * x;
      source[0] = kToLinear[in[3 * x]];
      source[1] = kToLinear[in[3 * x + 1]];
      source[2] = kToLinear[in[3 * x + 2]];
      into_reach(source);
      for (int c = 0; c < 3; ++c) source[c] -= kBias >> kShift;
    }
    std::uint8_t* out = codes + y * width;
    const bool backward = y % 2 == 1;
    const std::int64_t step = backward ? -3 : 3;
    std::int32_t next1[3] = {kRounding<kShift>, kRounding<kShift>, kRounding<kShift>};
    std::int32_t next2[3] = {0, 0, 0};
    std::int32_t below_before[3] = {0, 0, 0};  // for the place under the pixel before
    std::int32_t below_here[3] = {0, 0, 0};    // for the place under this pixel
    std::int64_t x = 0;
    for (std::uint64_t i = 0; i < width; ++i) {
      x = backward ? static_cast<std::int64_t>(width - 1 - i) : static_cast<std::int64_t>(i);
      const std::int32_t* here = rows[0] + 3 * x;
      const std::int32_t* source = sources.data() + 3 * x;
      std::int32_t light[3];
      for (int c = 0; c < 3; ++c) {
        light[c] = std::clamp(source[c] + ((here[c] + next1[c]) >> kShift), kLeast, kMost);
      }
      std::int32_t chosen[3];
      out[x] = nearest_of_light(table, light, chosen);
      std::int32_t* before = rows[1] + 3 * x - step;
      for (int c = 0; c < 3; ++c) {
        const std::int32_t error = light[c] - chosen[c];
        if (kAtkinson) {
          before[c] += below_before[c] + error;
          below_before[c] = below_here[c] + error;
          rows[2][3 * x + c] = error;
          next1[c] = next2[c] + error + kRounding<kShift>;
          next2[c] = error;
        } else {
          before[c] = below_before[c] + 3 * error;
          below_before[c] = below_here[c] + 5 * error;
          next1[c] = 7 * error + kRounding<kShift>;
        }
        below_here[c] = error;
      }
    }
    // The place under the last pixel; what falls beyond it is dropped.
    for (int c = 0; c < 3; ++c) {
      if (kAtkinson) {
        rows[1][3 * x + c] += below_before[c];
      } else {
        rows[1][3 * x + c] = below_before[c];
      }
    }
    for (std::int32_t* row : rows) {
      for (std::int64_t m = 1; m <= 3 * kMargin; ++m) row[-m] = row[row_ints - 6 * kMargin - 1 + m] = 0;
    }
  }
}

}  // namespace

void diffuse_errors(const std::uint8_t* rgb, std::uint64_t width, std::uint64_t height, DiffusionKernel kernel,
                    std::uint8_t* codes) {
  if (kernel == DiffusionKernel::kFloydSteinberg) {
    diffuse<false>(rgb, width, height, codes);
  } else {
    diffuse<true>(rgb, width, height, codes);
  }
}

}  // namespace norvane_picture
