#ifndef NORVANE_PICTURE_COLOUR_MODE_H_
#define NORVANE_PICTURE_COLOUR_MODE_H_

#include <string>
#include <vector>

namespace norvane_picture {

/// How a picture's colours become the 16 colour-code colours.
enum class ColourMode {
  kKeep,            ///< As decoded: the converter's own reduction applies.
  kNearest,         ///< Each pixel to the nearest of the 16.
  kFloydSteinberg,  ///< Error diffusion in linear light, Floyd-Steinberg weights.
  kAtkinson,        ///< Error diffusion in linear light, Atkinson weights.
  kOrdered,         ///< An 8 by 8 Bayer pattern fitted to the 16 colours.
};

/// A mode with the words every front end shows for it.
struct ColourModeEntry {
  const char* name;   ///< As options give it: "floyd-steinberg".
  ColourMode mode;
  const char* usage;  ///< What it does, for a tool's --help.
  const char* title;  ///< Its choice on the page: "Floyd–Steinberg dithering".
};

/// Every mode, the first the default, in the order a front end lists them:
/// the one list that the tools, the module and the page are made from.
const std::vector<ColourModeEntry>& colour_modes();

/// The modes' names in order, the last joined by `last_joint`: with "or",
/// "keep, nearest, floyd-steinberg, atkinson or ordered".
std::string colour_mode_list(const std::string& last_joint);

/// The mode named `name`; false when it names none.
bool colour_mode_from_name(const std::string& name, ColourMode* mode);

/// The name of `mode`, as colour_mode_from_name takes it.
const char* colour_mode_name(ColourMode mode);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_COLOUR_MODE_H_
