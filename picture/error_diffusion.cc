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

// The sRGB value, in 16ths, of light held to kLeast..kMost, in buckets of
// 16: the sRGB table read backward between its entries, and its end slopes
// carried on beyond black and white.
struct SrgbOfLight {
  std::array<std::int16_t, kBuckets> value;
};

SrgbOfLight make_srgb_of_light() {
  SrgbOfLight table{};
  const std::array<std::uint16_t, 256>& to = kToLinear;
  int i = 0;
  for (std::size_t b = 0; b < kBuckets; ++b) {
    const std::int32_t v = kLeast + static_cast<std::int32_t>(b << kBucketShift) + (1 << (kBucketShift - 1));
    std::int32_t s;
    if (v < 0) {
      s = 16 * v / (to[1] - to[0]);
    } else if (v >= kLinearWhite) {
      s = 16 * 255 + 16 * (v - kLinearWhite) / (to[255] - to[254]);
    } else {
      while (to[static_cast<std::size_t>(i + 1)] <= v) ++i;
      const std::int32_t low = to[static_cast<std::size_t>(i)];
      const std::int32_t high = to[static_cast<std::size_t>(i + 1)];
      s = 16 * i + 16 * (v - low) / (high - low);
    }
    table.value[b] = static_cast<std::int16_t>(s);
  }
  return table;
}

const SrgbOfLight& srgb_of_light() {
  static const SrgbOfLight table = make_srgb_of_light();
  return table;
}

// The code nearest to the light (`red`, `green`, `blue`), each held to
// kLeast..kMost, by the squared differences of their sRGB values, channels
// weighed alike: a code's channel is 0 or 170 at intensity 0, 85 or 255 at
// intensity 1, so each intensity's best is found channel by channel. Ties
// take the lower level and intensity 0: the lowest code.
inline std::uint8_t nearest_of_light(const SrgbOfLight& table, const std::int32_t light[3]) {
  constexpr std::uint64_t kWeight[3] = {3, 4, 2};
  std::uint64_t cost0 = 0;
  std::uint64_t cost1 = 0;
  int bits0 = 0;
  int bits1 = 0;
  for (int c = 0; c < 3; ++c) {
    const std::int32_t s = table.value[static_cast<std::size_t>(light[c] - kLeast) >> kBucketShift];
    const int bit0 = s > 16 * 85 ? 1 : 0;
    const int bit1 = s > 16 * 170 ? 1 : 0;
    const std::int32_t d0 = s - 16 * 170 * bit0;
    const std::int32_t d1 = s - 16 * 85 - 16 * 170 * bit1;
    cost0 += kWeight[c] * static_cast<std::uint64_t>(static_cast<std::int64_t>(d0) * d0);
    cost1 += kWeight[c] * static_cast<std::uint64_t>(static_cast<std::int64_t>(d1) * d1);
    bits0 = bits0 << 1 | bit0;
    bits1 = bits1 << 1 | bit1;
  }
  return static_cast<std::uint8_t>(cost1 < cost0 ? 8 | bits1 : bits0);
}

// The light of each code's channels.
struct CodeLight {
  std::array<std::int32_t, 16> red, green, blue;
};
constexpr CodeLight make_code_light() {
  CodeLight light{};
  for (int code = 0; code < 16; ++code) {
    const std::int32_t off = code & 8 ? kLinearLow : 0;
    const std::int32_t on = code & 8 ? kLinearWhite : kLinearHigh;
    light.red[static_cast<std::size_t>(code)] = code & 4 ? on : off;
    light.green[static_cast<std::size_t>(code)] = code & 2 ? on : off;
    light.blue[static_cast<std::size_t>(code)] = code & 1 ? on : off;
  }
  return light;
}
constexpr CodeLight kCodeLight = make_code_light();

// a / d for a power of two d, rounded to the nearest, halves upward: a bias
// that is a multiple of d keeps the dividend positive (|a| < 2^24 here).
template <int kShift>
inline std::int32_t round_shift(std::int32_t a) {
  constexpr std::int32_t kBias = 1 << 24;
  return ((a + (1 << (kShift - 1)) + kBias) >> kShift) - (kBias >> kShift);
}

struct Share {
  int dx;
  int dy;
  int weight;
};
constexpr Share kFloydSteinberg[] = {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}};
constexpr Share kAtkinson[] = {{1, 0, 1}, {2, 0, 1}, {-1, 1, 1}, {0, 1, 1}, {1, 1, 1}, {0, 2, 1}};

// Rows of carried error, three ints a pixel, for the row being chosen and the
// two below it; a margin of two pixels each side takes the shares that fall
// outside the picture. Shares within the row go only to the next two pixels,
// kept out of memory: the chain from one pixel to the next is the loop's
// critical path. Odd rows are walked right to left, the shares mirrored.
template <std::size_t kShares, int kShift>
void diffuse(const std::uint8_t* rgb, std::uint64_t width, std::uint64_t height, const Share (&shares)[kShares],
             std::uint8_t* codes) {
  constexpr std::int64_t kMargin = 2;
  const std::int64_t row_ints = 3 * (static_cast<std::int64_t>(width) + 2 * kMargin);
  std::vector<std::int32_t> carried(static_cast<std::size_t>(3 * row_ints), 0);
  const SrgbOfLight& table = srgb_of_light();
  for (std::uint64_t y = 0; y < height; ++y) {
    std::int32_t* rows[3];
    for (std::uint64_t r = 0; r < 3; ++r) {
      rows[r] = carried.data() + static_cast<std::int64_t>((y + r) % 3) * row_ints + 3 * kMargin;
    }
    const std::uint8_t* in = rgb + 3 * y * width;
    std::uint8_t* out = codes + y * width;
    const bool backward = y % 2 == 1;
    const std::int64_t step = backward ? -1 : 1;
    std::int32_t next1[3] = {0, 0, 0};
    std::int32_t next2[3] = {0, 0, 0};
    for (std::uint64_t i = 0; i < width; ++i) {
      const std::int64_t x = backward ? static_cast<std::int64_t>(width - 1 - i) : static_cast<std::int64_t>(i);
      std::int32_t* here = rows[0] + 3 * x;
      std::int32_t source[3] = {kToLinear[in[3 * x]], kToLinear[in[3 * x + 1]], kToLinear[in[3 * x + 2]]};
      into_reach(source);
      std::int32_t light[3];
      for (int c = 0; c < 3; ++c) {
        light[c] = std::clamp(source[c] + round_shift<kShift>(here[c] + next1[c]), kLeast, kMost);
      }
      const std::uint8_t code = nearest_of_light(table, light);
      out[x] = code;
      const std::int32_t error[3] = {light[0] - kCodeLight.red[code], light[1] - kCodeLight.green[code],
                                     light[2] - kCodeLight.blue[code]};
      for (int c = 0; c < 3; ++c) {
        next1[c] = next2[c];
        next2[c] = 0;
      }
      for (const Share& share : shares) {
        if (share.dy == 0) {
          std::int32_t* to = share.dx == 1 ? next1 : next2;
          for (int c = 0; c < 3; ++c) to[c] += share.weight * error[c];
        } else {
          std::int32_t* to = rows[share.dy] + 3 * (x + step * share.dx);
          for (int c = 0; c < 3; ++c) to[c] += share.weight * error[c];
        }
      }
      here[0] = here[1] = here[2] = 0;
    }
    // The margins of the row just done, which the row two below reuses.
    std::int32_t* done = rows[0] - 3 * kMargin;
    for (std::int64_t i = 0; i < 3 * kMargin; ++i) done[i] = done[row_ints - 1 - i] = 0;
  }
}

}  // namespace

void diffuse_errors(const std::uint8_t* rgb, std::uint64_t width, std::uint64_t height, DiffusionKernel kernel,
                    std::uint8_t* codes) {
  if (kernel == DiffusionKernel::kFloydSteinberg) {
    diffuse<4, 4>(rgb, width, height, kFloydSteinberg, codes);
  } else {
    diffuse<6, 3>(rgb, width, height, kAtkinson, codes);
  }
}

}  // namespace norvane_picture
