#include "picture/reduce_colours.h"

#include <array>

#include "header_out/colour.h"
#include "header_out/irgb_palette.h"

namespace norvane_picture {

namespace {

constexpr std::uint32_t kRedWeight = 2126;
constexpr std::uint32_t kGreenWeight = 7152;
constexpr std::uint32_t kBlueWeight = 722;

// A colour code's channel is 170 * its bit + 85 * intensity, so for either
// intensity the distance is a sum of one term per channel, each the nearer
// of that intensity's two levels: the nearest code is found channel by
// channel, for each intensity, from tables.
struct ChannelChoice {
  std::array<std::uint32_t, 256> cost;  // squared distance to the nearer level
  std::array<std::uint8_t, 256> bit;    // 1 when that level is the upper one
};

constexpr std::array<ChannelChoice, 2> make_choices() {
  std::array<ChannelChoice, 2> choices{};
  for (int intensity = 0; intensity < 2; ++intensity) {
    const int low = 85 * intensity;
    const int high = 170 + low;
    for (int value = 0; value < 256; ++value) {
      const std::uint32_t to_low = static_cast<std::uint32_t>((value - low) * (value - low));
      const std::uint32_t to_high = static_cast<std::uint32_t>((value - high) * (value - high));
      // A tie takes the lower level, the lower code.
      choices[static_cast<std::size_t>(intensity)].bit[static_cast<std::size_t>(value)] = to_high < to_low ? 1 : 0;
      choices[static_cast<std::size_t>(intensity)].cost[static_cast<std::size_t>(value)] =
          to_high < to_low ? to_high : to_low;
    }
  }
  return choices;
}

constexpr std::array<ChannelChoice, 2> kChoices = make_choices();

// The nearest code, from the tables; inlined into the loops below.
inline std::uint8_t nearest(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const std::uint32_t cost0 =
      kRedWeight * kChoices[0].cost[red] + kGreenWeight * kChoices[0].cost[green] + kBlueWeight * kChoices[0].cost[blue];
  const std::uint32_t cost1 =
      kRedWeight * kChoices[1].cost[red] + kGreenWeight * kChoices[1].cost[green] + kBlueWeight * kChoices[1].cost[blue];
  // A tie takes intensity 0, the lower codes.
  const int intensity = cost1 < cost0 ? 1 : 0;
  const ChannelChoice& c = kChoices[static_cast<std::size_t>(intensity)];
  return static_cast<std::uint8_t>(intensity << 3 | c.bit[red] << 2 | c.bit[green] << 1 | c.bit[blue]);
}

// The 16 colours, channel by channel, in code order.
struct Levels {
  std::array<int, 16> red, green, blue;
};
Levels make_levels() {
  Levels levels{};
  for (std::uint8_t code = 0; code < 16; ++code) {
    const norvane::Rgb colour = norvane::irgb_colour(code);
    levels.red[code] = colour.red;
    levels.green[code] = colour.green;
    levels.blue[code] = colour.blue;
  }
  return levels;
}
const Levels& levels() {
  static const Levels table = make_levels();
  return table;
}

int clamp_byte(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }

// a / d rounded to the nearest, halves upward: floor((a + d / 2) / d), also
// for a negative a, where C++'s division would round toward zero. A bias of
// 4096 d keeps the dividend positive: no pixel carries more than 16 * 255.
inline int round_div(int a, int d) { return (a + d / 2 + 4096 * d) / d - 4096; }

// The error-diffusion kernels: a pixel's error in each channel goes to
// pixels after it, `weight` parts of `divisor`, at (dx, dy).
struct Share {
  int dx;
  int dy;
  int weight;
};
constexpr Share kFloydSteinberg[] = {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}};
constexpr Share kAtkinson[] = {{1, 0, 1}, {2, 0, 1}, {-1, 1, 1}, {0, 1, 1}, {1, 1, 1}, {0, 2, 1}};

// Rows of carried error, three ints a pixel, for the row being chosen and the
// two below it; a margin of two pixels each side takes the shares that fall
// outside the picture. Shares within the row go only to the next two pixels.
template <std::size_t kShares>
void diffuse(const std::uint8_t* rgb, std::uint64_t width, std::uint64_t height,
             const Share (&shares)[kShares], int divisor, std::vector<std::uint8_t>* codes) {
  constexpr std::uint64_t kMargin = 2;
  const std::uint64_t row_ints = 3 * (width + 2 * kMargin);
  std::vector<int> carried(3 * row_ints, 0);
  const Levels& level = levels();
  for (std::uint64_t y = 0; y < height; ++y) {
    int* rows[3];
    for (std::uint64_t r = 0; r < 3; ++r) rows[r] = carried.data() + ((y + r) % 3) * row_ints + 3 * kMargin;
    const std::uint8_t* in = rgb + 3 * y * width;
    std::uint8_t* out = codes->data() + y * width;
    // What the pixels before pass to the next two of this row, kept out of
    // memory: the chain from one pixel to the next is the loop's critical path.
    int next1[3] = {0, 0, 0};
    int next2[3] = {0, 0, 0};
    for (std::uint64_t x = 0; x < width; ++x) {
      int* here = rows[0] + 3 * x;
      const int red = clamp_byte(in[3 * x] + round_div(here[0] + next1[0], divisor));
      const int green = clamp_byte(in[3 * x + 1] + round_div(here[1] + next1[1], divisor));
      const int blue = clamp_byte(in[3 * x + 2] + round_div(here[2] + next1[2], divisor));
      const std::uint8_t code =
          nearest(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue));
      out[x] = code;
      const int error[3] = {red - level.red[code], green - level.green[code], blue - level.blue[code]};
      for (int c = 0; c < 3; ++c) {
        next1[c] = next2[c];
        next2[c] = 0;
      }
      for (const Share& share : shares) {
        if (share.dy == 0) {
          int* to = share.dx == 1 ? next1 : next2;
          for (int c = 0; c < 3; ++c) to[c] += share.weight * error[c];
        } else {
          int* to = rows[share.dy] + 3 * static_cast<std::int64_t>(x) + 3 * share.dx;
          for (int c = 0; c < 3; ++c) to[c] += share.weight * error[c];
        }
      }
      here[0] = here[1] = here[2] = 0;
    }
    // The margins of the row just done, which the row two below reuses.
    int* done = rows[0] - 3 * kMargin;
    for (std::uint64_t i = 0; i < 3 * kMargin; ++i) done[i] = done[row_ints - 1 - i] = 0;
  }
}

// The 8 by 8 Bayer matrix: thresholds 0 to 63.
constexpr std::uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
};

// Each threshold as an offset added to all three channels: (2t - 63) * 85 /
// 128, rounded toward zero, -41 to 41. Under half the 85 between a channel's
// levels, so that a pixel in one of the 16 colours stays on it.
void ordered(const std::uint8_t* rgb, std::uint64_t width, std::uint64_t height,
             std::vector<std::uint8_t>* codes) {
  int offsets[8][8];
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) offsets[y][x] = (2 * kBayer[y][x] - 63) * 85 / 128;
  }
  for (std::uint64_t y = 0; y < height; ++y) {
    const std::uint8_t* in = rgb + 3 * y * width;
    std::uint8_t* out = codes->data() + y * width;
    const int* row = offsets[y % 8];
    for (std::uint64_t x = 0; x < width; ++x) {
      const int offset = row[x % 8];
      out[x] = nearest(static_cast<std::uint8_t>(clamp_byte(in[3 * x] + offset)),
                            static_cast<std::uint8_t>(clamp_byte(in[3 * x + 1] + offset)),
                            static_cast<std::uint8_t>(clamp_byte(in[3 * x + 2] + offset)));
    }
  }
}

}  // namespace

std::uint8_t nearest_code(std::uint8_t red, std::uint8_t green, std::uint8_t blue) { return nearest(red, green, blue); }

std::vector<std::uint8_t> colour_codes(const std::uint8_t* rgb, std::uint64_t width, std::uint64_t height,
                                       ColourMode mode) {
  std::vector<std::uint8_t> codes(width * height);
  switch (mode) {
    case ColourMode::kKeep:
      for (std::uint64_t i = 0; i < width * height; ++i) {
        codes[i] = norvane::colour_code(rgb[3 * i + 2], rgb[3 * i + 1], rgb[3 * i]);
      }
      break;
    case ColourMode::kNearest:
      for (std::uint64_t i = 0; i < width * height; ++i) codes[i] = nearest(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
      break;
    case ColourMode::kFloydSteinberg:
      diffuse(rgb, width, height, kFloydSteinberg, 16, &codes);
      break;
    case ColourMode::kAtkinson:
      diffuse(rgb, width, height, kAtkinson, 8, &codes);
      break;
    case ColourMode::kOrdered:
      ordered(rgb, width, height, &codes);
      break;
  }
  return codes;
}

}  // namespace norvane_picture
