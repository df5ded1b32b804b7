#ifndef NORVANE_PICTURE_COLOUR_MODE_H_
#define NORVANE_PICTURE_COLOUR_MODE_H_

#include <string>

namespace norvane_picture {

/// How a picture's colours become the 16 colour-code colours.
enum class ColourMode {
  kKeep,            ///< As decoded: the converter's own reduction applies.
  kNearest,         ///< Each pixel to the nearest of the 16.
  kFloydSteinberg,  ///< Error diffusion in linear light, Floyd-Steinberg weights.
  kAtkinson,        ///< Error diffusion in linear light, Atkinson weights.
  kOrdered,         ///< An 8 by 8 Bayer pattern fitted to the 16 colours.
};

/// The modes' names, as options give them, in the order above: "keep, nearest, ...".
extern const char kColourModeNames[];

/// The mode named `name` ("keep", "nearest", "floyd-steinberg", "atkinson",
/// "ordered"); false when it names none.
bool colour_mode_from_name(const std::string& name, ColourMode* mode);

/// The name of `mode`, as colour_mode_from_name takes it.
const char* colour_mode_name(ColourMode mode);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_COLOUR_MODE_H_
