#include "picture/colour_mode.h"

namespace norvane_picture {

const char kColourModeNames[] = "keep, nearest, floyd-steinberg, atkinson or ordered";

namespace {

struct Named {
  const char* name;
  ColourMode mode;
};
constexpr Named kModes[] = {
    {"keep", ColourMode::kKeep},
    {"nearest", ColourMode::kNearest},
    {"floyd-steinberg", ColourMode::kFloydSteinberg},
    {"atkinson", ColourMode::kAtkinson},
    {"ordered", ColourMode::kOrdered},
};

}  // namespace

bool colour_mode_from_name(const std::string& name, ColourMode* mode) {
  for (const Named& named : kModes) {
    if (name == named.name) {
      *mode = named.mode;
      return true;
    }
  }
  return false;
}

const char* colour_mode_name(ColourMode mode) {
  for (const Named& named : kModes) {
    if (named.mode == mode) return named.name;
  }
  return "";
}

}  // namespace norvane_picture
