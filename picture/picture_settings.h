#ifndef NORVANE_PICTURE_PICTURE_SETTINGS_H_
#define NORVANE_PICTURE_PICTURE_SETTINGS_H_

#include <string>

#include "picture/prepare.h"

namespace norvane_picture {

/// The settings as a user gives them, in their defaults.
struct PictureSettingsText {
  std::string colours = "keep";        ///< A mode's name.
  std::string background = "#000000";  ///< "#RRGGBB" or "#RGB", either case.
  std::string bits = "24";             ///< "24" or "4".
  std::string size;                    ///< "WxH", "Wx" or "xH"; empty: the picture's own.
  std::string filter = "box";          ///< A scale filter's name.
  bool keep_orientation = false;       ///< Keep the stored orientation rather than turn by the Exif one.
};

/// The setting a front end names when it words a refusal.
enum class PictureSetting {
  kColours,
  kBackground,
  kBits,
  kSize,
  kFilter,
};

/// Sets `*options` from `text`; false,
/// with the first refused in `*refused` (in the order above), when one is
/// not a value that every front end takes.
bool parse_picture_settings(const PictureSettingsText& text, PrepareOptions* options, PictureSetting* refused);

}  // namespace norvane_picture

#endif  // NORVANE_PICTURE_PICTURE_SETTINGS_H_
