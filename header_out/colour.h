#ifndef NORVANE_HEADER_OUT_COLOUR_H_
#define NORVANE_HEADER_OUT_COLOUR_H_

#include <cstdint>

namespace norvane {

/// Returns the 4-bit colour code (intensity, red, green, blue from bit 3
/// down) of one 24-bit pixel.
std::uint8_t colour_code(std::uint8_t blue, std::uint8_t green, std::uint8_t red);

/// Packs the `width` pixels of a stored 24-bit row in pairs into width / 2
/// bytes at `out`, the left pixel's code in the low nibble; an odd last pixel
/// is left out.
void pack_colour_row(const std::uint8_t* row, std::uint64_t width, std::uint8_t* out);

}  // namespace norvane

#endif  // NORVANE_HEADER_OUT_COLOUR_H_
