#include "picture/reduce_colours.h"

#include <array>

#include "header_out/colour.h"
#include "picture/error_diffusion.h"
#include "picture/pattern_dither.h"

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
      diffuse_errors(rgb, width, height, DiffusionKernel::kFloydSteinberg, codes.data());
      break;
    case ColourMode::kAtkinson:
      diffuse_errors(rgb, width, height, DiffusionKernel::kAtkinson, codes.data());
      break;
    case ColourMode::kOrdered:
      pattern_dither(rgb, width, height, codes.data());
      break;
  }
  return codes;
}

}  // namespace norvane_picture
