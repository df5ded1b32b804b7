#include "picture/pattern_dither.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "picture/linear_light.h"

namespace norvane_picture {

namespace {

// The 8 by 8 Bayer matrix: places 0 to 63, each run of the first n well spread.
constexpr std::uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
};

constexpr std::int64_t kCells = 64;
constexpr std::int64_t kLow = kLinearLow;     // intensity 1's lower level
constexpr std::int64_t kHigh = kLinearHigh;   // intensity 0's upper level
constexpr std::int64_t kWhite = kLinearWhite;

// How a colour is drawn: the places below `bright` are at intensity 1, and
// of those a channel is at its upper level below `upper1`; of the others,
// counted from `bright`, below `upper0`.
struct Plan {
  std::uint8_t bright;
  std::uint8_t upper1[3];
  std::uint8_t upper0[3];
};

// The light of `bright` of 64 cells at intensity 1 that channel `t` (in
// 64ths of a cell's light) puts there, when as little as can goes there:
// the rest at intensity 0, up to 170's light a cell.
inline std::int64_t bright_light(std::int64_t t64, std::int64_t bright) {
  return std::max(bright * kLow, t64 - (kCells - bright) * kHigh);
}

// The plan for the linear colour `t`, already within reach: the number of
// intensity-1 cells that gives the least spread of light (the mean square
// of the cells' light less the colour's, summed over the channels), from
// the ends of the counts possible and each channel's own best, then each
// channel's light split between the two intensities as that count allows.
Plan plan_for(const std::int32_t t[3]) {
  const std::int64_t top = std::max({t[0], t[1], t[2]});
  const std::int64_t bottom = std::min({t[0], t[1], t[2]});
  // Counts whose cells can hold every channel: bright * 85's light at most
  // the darkest, the rest's 170's light plus bright * white the brightest.
  std::int64_t least = top <= kHigh ? 0 : ((top - kHigh) * kCells + (kWhite - kHigh) - 1) / (kWhite - kHigh);
  std::int64_t most = std::min<std::int64_t>(kCells, bottom * kCells / kLow);
  least = std::min<std::int64_t>(least, kCells);
  if (least > most) least = most = (least + most + 1) / 2;
  std::int64_t candidates[8] = {least, most};
  int count = 2;
  for (int c = 0; c < 3; ++c) {
    // Where the channel's spread stops falling: all of intensity 0's cells
    // at 170 and intensity 1's at 85.
    const std::int64_t best = (kHigh - t[c]) * kCells / (kHigh - kLow);
    for (std::int64_t k : {best, best + 1}) {
      if (k > least && k < most) candidates[count++] = k;
    }
  }
  std::int64_t bright = least;
  std::int64_t best_spread = INT64_MAX;
  for (int i = 0; i < count; ++i) {
    const std::int64_t k = candidates[i];
    // The mean square less its constant part: (white + 85 - 170) * the light
    // at intensity 1, less k * 85 * white, per channel.
    std::int64_t spread = 0;
    for (int c = 0; c < 3; ++c) spread += (kWhite + kLow - kHigh) * bright_light(64 * t[c], k) - k * kLow * kWhite;
    if (spread < best_spread || (spread == best_spread && k < bright)) {
      best_spread = spread;
      bright = k;
    }
  }
  Plan plan{};
  plan.bright = static_cast<std::uint8_t>(bright);
  for (int c = 0; c < 3; ++c) {
    // Each intensity's light held to what its cells can show.
    const std::int64_t t64 = 64 * static_cast<std::int64_t>(t[c]);
    const std::int64_t at1 = std::clamp(bright_light(t64, bright), bright * kLow, bright * kWhite);
    const std::int64_t at0 = std::clamp(t64 - at1, std::int64_t{0}, (kCells - bright) * kHigh);
    const std::int64_t up1 = (2 * (at1 - bright * kLow) + (kWhite - kLow)) / (2 * (kWhite - kLow));
    const std::int64_t up0 = (2 * at0 + kHigh) / (2 * kHigh);
    plan.upper1[c] = static_cast<std::uint8_t>(std::min(up1, bright));
    plan.upper0[c] = static_cast<std::uint8_t>(std::min(up0, kCells - bright));
  }
  return plan;
}

// The plans of colours met lately, by a hash of the colour: a plan depends on
// its colour alone, so what the cache holds changes the time, never a code.
// A photo has a new colour at most pixels, so the cache grows with the
// picture (up to 2^18 slots, 3 MB) to hold the colours of the rows above.
struct PlanCache {
  explicit PlanCache(std::uint64_t pixels) {
    while (bits < 18 && (std::uint64_t{1} << bits) < pixels / 16) ++bits;
    keys.assign(std::size_t{1} << bits, UINT32_MAX);
    plans.resize(std::size_t{1} << bits);
  }
  int bits = 10;
  std::vector<std::uint32_t> keys;
  std::vector<Plan> plans;

  const Plan& plan_of(const std::uint8_t* rgb) {
    const std::uint32_t colour =
        static_cast<std::uint32_t>(rgb[0]) << 16 | static_cast<std::uint32_t>(rgb[1]) << 8 | rgb[2];
    const std::size_t slot = (colour * 2654435761u) >> (32 - bits);
    if (keys[slot] != colour) {
      std::int32_t t[3] = {kToLinear[rgb[0]], kToLinear[rgb[1]], kToLinear[rgb[2]]};
      into_reach(t);
      plans[slot] = plan_for(t);
      keys[slot] = colour;
    }
    return plans[slot];
  }
};

}  // namespace

void pattern_dither(const std::uint8_t* rgb, std::uint64_t width, std::uint64_t height, std::uint8_t* codes) {
  PlanCache cache(width * height);
  for (std::uint64_t y = 0; y < height; ++y) {
    const std::uint8_t* in = rgb + 3 * y * width;
    std::uint8_t* out = codes + y * width;
    const std::uint8_t* places = kBayer[y % 8];
    for (std::uint64_t x = 0; x < width; ++x) {
      const Plan& plan = cache.plan_of(in + 3 * x);
      const int place = places[x % 8];
      int code;
      if (place < plan.bright) {
        code = 8 | (place < plan.upper1[0]) << 2 | (place < plan.upper1[1]) << 1 | (place < plan.upper1[2]);
      } else {
        const int rank = place - plan.bright;
        code = (rank < plan.upper0[0]) << 2 | (rank < plan.upper0[1]) << 1 | (rank < plan.upper0[2]);
      }
      out[x] = static_cast<std::uint8_t>(code);
    }
  }
}

}  // namespace norvane_picture
