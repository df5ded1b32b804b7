#ifndef NORVANE_PICTURE_PATTERN_DITHER_H_
#define NORVANE_PICTURE_PATTERN_DITHER_H_

#include <cstdint>

namespace norvane_picture {

/// The colour code of each of the `width` by `height` RGB pixels `rgb` by an
/// 8 by 8 Bayer pattern fitted to the 16 colours: each source colour, moved
/// within their reach, is split in linear light into a share of intensity-1
/// pixels and each channel's share of upper levels within either intensity,
/// and a pixel's place in the pattern picks among them. A flat colour keeps
/// its hue and its light to 1/64 of the step between levels; the pattern is
/// fixed to the pixel's place, so it never moves. Integer arithmetic.
void pattern_dither(const std::uint8_t* rgb, std::uint64_t width, std::uint64_t height, std::uint8_t* codes);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_PATTERN_DITHER_H_
