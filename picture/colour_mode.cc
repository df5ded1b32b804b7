/*
 * Keeps the colour modes in one table and answers from it: the list of names for messages, a mode
 * from its name and a name from its mode. Both lookups scan the table in order, so a new mode
 * needs an entry here before either can find it.
 */
#include "picture/colour_mode.h"

namespace norvane_picture {

const std::vector<ColourModeEntry>& colour_modes() {
  // Built on the first call and shared from then on, so the returned reference stays good until
  // the program ends.
  static const std::vector<ColourModeEntry> modes = {
      {"keep", ColourMode::kKeep, "the colours as decoded; norvane's own reduction applies (default)",
       "As they are: the converter's own rule"},
      {"nearest", ColourMode::kNearest, "each pixel to the nearest of the 16 colours (BT.709-weighted distance)",
       "Nearest of the 16 colours"},
      {"floyd-steinberg", ColourMode::kFloydSteinberg,
       "error diffusion in linear light, Floyd-Steinberg weights", "Floyd\u2013Steinberg dithering"},
      {"atkinson", ColourMode::kAtkinson, "error diffusion in linear light, Atkinson weights",
       "Atkinson dithering"},
      {"ordered", ColourMode::kOrdered, "an 8 by 8 Bayer pattern fitted to the 16 colours in linear light",
       "Ordered 8 \u00d7 8 dithering"},
  };
  return modes;
}

std::string colour_mode_list(const std::string& last_joint) {
  const std::vector<ColourModeEntry>& modes = colour_modes();
  std::string list;
  for (std::size_t i = 0; i < modes.size(); ++i) {
    // The joint goes before an entry, not after, so the first gets none and the last gets the
    // word.
    if (i > 0) list += i + 1 == modes.size() ? " " + last_joint + " " : ", ";
    list += modes[i].name;
  }
  return list;
}

// The match is exact, case included, and `*mode` is left untouched when nothing matches.
bool colour_mode_from_name(const std::string& name, ColourMode* mode) {
  for (const ColourModeEntry& entry : colour_modes()) {
    if (name == entry.name) {
      *mode = entry.mode;
      return true;
    }
  }
  return false;
}

const char* colour_mode_name(ColourMode mode) {
  for (const ColourModeEntry& entry : colour_modes()) {
    if (entry.mode == mode) return entry.name;
  }
  return "";
}

}  // namespace norvane_picture
