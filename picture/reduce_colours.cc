#include "picture/reduce_colours.h"

#include <array>

#include "header_out/colour.h"
#include "preview/irgb_palette.h"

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

std::array<ChannelChoice, 2> make_choices() {
  std::array<ChannelChoice, 2> choices{};
  for (int intensity = 0; intensity < 2; ++intensity) {
    const int low = 85 * intensity;
    const int high = 170 + low;
    for (int value = 0; value < 256; ++value) {
      const std::uint32_t to_low = static_cast<std::uint32_t>((value - low) * (value - low));
      const std::uint32_t to_high = static_cast<std::uint32_t>((value - high) * (value - high));
      // A tie takes the lower level, the lower code.
      choices[intensity].bit[value] = to_high < to_low ? 1 : 0;
      choices[intensity].cost[value] = to_high < to_low ? to_high : to_low;
    }
  }
  return choices;
}

const std::array<ChannelChoice, 2>& choices() {
  static const std::array<ChannelChoice, 2> tables = make_choices();
  return tables;
}

// The 16 colours, channel by channel, in code order.
struct Levels {
  std::array<int, 16> red, green, blue;
};
Levels make_levels() {
  Levels levels{};
  for (std::uint8_t code = 0; code < 16; ++code) {
    const norvane_preview::Rgb colour = norvane_preview::irgb_colour(code);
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
// for a negative a, where C++'s division would round toward zero.
int round_div(int a, int d) {
  const int shifted = a + d / 2;
  return shifted >= 0 ? shifted / d : -((-shifted + d - 1) / d);
}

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
// outside the picture.
template <std::size_t kShares>
void diffuse(const std::vector<std::uint8_t>& rgb, std::uint64_t width, std::uint64_t height,
             const Share (&shares)[kShares], int divisor, std::vector<std::uint8_t>* codes) {
  constexpr std::uint64_t kMargin = 2;
  const std::uint64_t row_ints = 3 * (width + 2 * kMargin);
  std::vector<int> carried(3 * row_ints, 0);
  const Levels& level = levels();
  for (std::uint64_t y = 0; y < height; ++y) {
    int* rows[3];
    for (std::uint64_t r = 0; r < 3; ++r) rows[r] = carried.data() + ((y + r) % 3) * row_ints + 3 * kMargin;
    const std::uint8_t* in = rgb.data() + 3 * y * width;
    std::uint8_t* out = codes->data() + y * width;
    for (std::uint64_t x = 0; x < width; ++x) {
      int* here = rows[0] + 3 * x;
      const int red = clamp_byte(in[3 * x] + round_div(here[0], divisor));
      const int green = clamp_byte(in[3 * x + 1] + round_div(here[1], divisor));
      const int blue = clamp_byte(in[3 * x + 2] + round_div(here[2], divisor));
      const std::uint8_t code =
          nearest_code(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue));
      out[x] = code;
      const int error[3] = {red - level.red[code], green - level.green[code], blue - level.blue[code]};
      for (const Share& share : shares) {
        int* to = rows[share.dy] + 3 * static_cast<std::int64_t>(x) + 3 * share.dx;
        to[0] += share.weight * error[0];
        to[1] += share.weight * error[1];
        to[2] += share.weight * error[2];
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
void ordered(const std::vector<std::uint8_t>& rgb, std::uint64_t width, std::uint64_t height,
             std::vector<std::uint8_t>* codes) {
  int offsets[8][8];
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) offsets[y][x] = (2 * kBayer[y][x] - 63) * 85 / 128;
  }
  for (std::uint64_t y = 0; y < height; ++y) {
    const std::uint8_t* in = rgb.data() + 3 * y * width;
    std::uint8_t* out = codes->data() + y * width;
    const int* row = offsets[y % 8];
    for (std::uint64_t x = 0; x < width; ++x) {
      const int offset = row[x % 8];
      out[x] = nearest_code(static_cast<std::uint8_t>(clamp_byte(in[3 * x] + offset)),
                            static_cast<std::uint8_t>(clamp_byte(in[3 * x + 1] + offset)),
                            static_cast<std::uint8_t>(clamp_byte(in[3 * x + 2] + offset)));
    }
  }
}

}  // namespace

std::uint8_t nearest_code(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const std::array<ChannelChoice, 2>& choice = choices();
  std::uint32_t cost[2];
  for (int i = 0; i < 2; ++i) {
    cost[i] = kRedWeight * choice[i].cost[red] + kGreenWeight * choice[i].cost[green] +
              kBlueWeight * choice[i].cost[blue];
  }
  // A tie takes intensity 0, the lower codes.
  const int intensity = cost[1] < cost[0] ? 1 : 0;
  const ChannelChoice& c = choice[intensity];
  return static_cast<std::uint8_t>(intensity << 3 | c.bit[red] << 2 | c.bit[green] << 1 | c.bit[blue]);
}

std::vector<std::uint8_t> colour_codes(const std::vector<std::uint8_t>& rgb, std::uint64_t width,
                                       std::uint64_t height, ColourMode mode) {
  std::vector<std::uint8_t> codes(width * height);
  switch (mode) {
    case ColourMode::kKeep:
      for (std::uint64_t i = 0; i < width * height; ++i) {
        codes[i] = norvane::colour_code(rgb[3 * i + 2], rgb[3 * i + 1], rgb[3 * i]);
      }
      break;
    case ColourMode::kNearest:
      for (std::uint64_t i = 0; i < width * height; ++i) codes[i] = nearest_code(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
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
