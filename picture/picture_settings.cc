/*
 * Turns the settings' text into PrepareOptions, all or nothing: values are parsed into a copy, the
 * first bad one ends the parse, and the caller's options are written once all have passed.
 */
#include "picture/picture_settings.h"

#include "picture/scale.h"

namespace norvane_picture {

bool parse_picture_settings(const PictureSettingsText& text, PrepareOptions* options, PictureSetting* refused) {
  // Copied from the caller's options so that fields no setting covers keep their values.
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
  // Cleared first, since an empty size skips size_from_text and would otherwise leave an earlier
  // size standing.
  parsed.width = 0;
  parsed.height = 0;
  if (!text.size.empty() && !size_from_text(text.size, &parsed.width, &parsed.height)) {
    *refused = PictureSetting::kSize;
    return false;
  }
  if (!scale_filter_from_name(text.filter, &parsed.filter)) {
    *refused = PictureSetting::kFilter;
    return false;
  }
  parsed.turn_upright = !text.keep_orientation;
  *options = parsed;
  return true;
}

}  // namespace norvane_picture
