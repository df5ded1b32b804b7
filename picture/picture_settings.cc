#include "picture/picture_settings.h"

namespace norvane_picture {

bool parse_picture_settings(const PictureSettingsText& text, PrepareOptions* options, PictureSetting* refused) {
  PrepareOptions parsed = *options;
  if (!colour_mode_from_name(text.colours, &parsed.colours)) {
    *refused = PictureSetting::kColours;
    return false;
  }
  if (!colour_from_text(text.background, &parsed.background)) {
    *refused = PictureSetting::kBackground;
    return false;
  }
  if (text.bits != "24" && text.bits != "4") {
    *refused = PictureSetting::kBits;
    return false;
  }
  parsed.bits = text.bits == "4" ? 4 : 24;
  parsed.turn_upright = !text.keep_orientation;
  *options = parsed;
  return true;
}

}  // namespace norvane_picture
