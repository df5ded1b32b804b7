#ifndef NORVANE_PICTURE_ERROR_DIFFUSION_H_
#define NORVANE_PICTURE_ERROR_DIFFUSION_H_

#include <cstdint>
#include <vector>

namespace norvane_picture {

/// Which pixels a pixel's error goes to.
enum class DiffusionKernel {
  kFloydSteinberg,  ///< 7/16 on, 3/16, 5/16 and 1/16 below.
  kAtkinson,        ///< 1/8 each to six pixels; a quarter dropped.
};

/// The colour code of each of the `width` by `height` RGB pixels `rgb` by
/// error diffusion in linear light: each source colour is first moved within
/// the 16 colours' reach, each pixel takes the code nearest in sRGB to its
/// colour plus the error passed to it, rows alternating direction. Integer
/// arithmetic; a picture in the 16 colours keeps its codes.
void diffuse_errors(const std::uint8_t* rgb, std::uint64_t width, std::uint64_t height, DiffusionKernel kernel,
                    std::uint8_t* codes);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_ERROR_DIFFUSION_H_
