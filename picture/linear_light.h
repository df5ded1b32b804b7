#ifndef NORVANE_PICTURE_LINEAR_LIGHT_H_
#define NORVANE_PICTURE_LINEAR_LIGHT_H_

#include <algorithm>
#include <array>
#include <cstdint>

namespace norvane_picture {

/// Linear light in fixed point: 0 is black, kLinearWhite full intensity.
constexpr std::int32_t kLinearWhite = 65535;

/// The light of each 8-bit sRGB value, the sRGB curve rounded to the
/// nearest of 0 to kLinearWhite: a table written out, so that every machine
/// has the same one.
extern const std::array<std::uint16_t, 256> kToLinear;

/// The light of the colour-code colours' channel levels 85 and 170.
constexpr std::int32_t kLinearLow = 5953;
constexpr std::int32_t kLinearHigh = 26344;

/// The 8-bit sRGB value whose light is nearest to `linear` (held to 0 to
/// kLinearWhite); of two at one distance, the lower.
std::uint8_t srgb_of_linear(std::int32_t linear);

/// Moves the linear colour `rgb` onto the nearest of what mixes of the 16
/// colours can show, where it lies beyond them: a channel near full light
/// beside one near none. Mixes reach a colour when some share `w` of the
/// pixels at intensity 1 gives each channel room: w * 85's light at least,
/// 170's light plus w of the rest at most. Out of reach, `w` is taken halfway
/// between what the brightest and the darkest channel need, and each channel
/// held to that room. Integer arithmetic.
inline void into_reach(std::int32_t rgb[3]) {
  const std::int64_t top = std::max({rgb[0], rgb[1], rgb[2]});
  const std::int64_t bottom = std::min({rgb[0], rgb[1], rgb[2]});
  constexpr std::int64_t kRoom = kLinearWhite - kLinearHigh;
  // Reached when (top - 170's light) / room <= bottom / 85's light.
  if ((top - kLinearHigh) * kLinearLow <= bottom * kRoom) return;
  // The shares of intensity 1 the two need, in 65536ths.
  constexpr std::int64_t kOne = 65536;
  const std::int64_t need_top = std::min<std::int64_t>(kOne, (top - kLinearHigh) * kOne / kRoom);
  const std::int64_t need_bottom = std::min<std::int64_t>(kOne, bottom * kOne / kLinearLow);
  const std::int64_t w = (need_top + need_bottom) / 2;
  // Rounded inward, so that the colour moved is within reach.
  const std::int64_t least = (w * kLinearLow + kOne - 1) / kOne;
  const std::int64_t most = kLinearHigh + w * kRoom / kOne;
  for (int c = 0; c < 3; ++c) rgb[c] = static_cast<std::int32_t>(std::clamp<std::int64_t>(rgb[c], least, most));
}

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_LINEAR_LIGHT_H_
