#ifndef NORVANE_PICTURE_REDUCE_COLOURS_H_
#define NORVANE_PICTURE_REDUCE_COLOURS_H_

#include <cstdint>
#include <vector>

#include "picture/colour_mode.h"

namespace norvane_picture {

/// The colour code whose colour is nearest to (`red`, `green`, `blue`), by
/// the squared channel differences weighted 2126, 7152 and 722 (BT.709's
/// luma weights); of codes at one distance, the lowest.
std::uint8_t nearest_code(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

/// The colour code of each pixel of the `width` by `height` RGB bytes `rgb`
/// (top row first) as `mode` chooses them: kKeep by the converter's own
/// reduction, the others among the 16 colours. Integer arithmetic only, so
/// the codes are the same on every machine; a pixel already in one of the 16
/// colours keeps its code in every mode when all of the picture is.
std::vector<std::uint8_t> colour_codes(const std::uint8_t* rgb, std::uint64_t width, std::uint64_t height,
                                       ColourMode mode);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_REDUCE_COLOURS_H_
