/*
 * Declares the picture options once and pairs those that take a value with the text for a mistake
 * in them. During the parse CLI11 stores what was typed in the fields of `*text`. When the parse
 * fails, parse_arguments looks up the option's name in the list from picture_value_options, so the
 * names in both functions must agree.
 */
#include "frontend/picture_options.h"

#include "frontend/frontend_messages.h"

namespace norvane_frontend {

using norvane_picture::PictureSetting;

namespace {

// A description after the tool's prefix, or on its own with a capital.
std::string described(const std::string& prefix, std::string text) {
  // `text` must begin with a lowercase ASCII letter: 'h' (104) becomes 104 - 97 + 65 = 72, 'H'.
  if (prefix.empty()) text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return prefix + text;
}

}  // namespace

std::vector<CLI::Option*> add_picture_options(CLI::App* app, norvane_picture::PictureSettingsText* text,
                                              const std::string& prefix) {
  // CLI11 keeps references to the fields, so `*text` must outlive the parse, and the returned
  // pointers belong to `app`. In the --size check, a non-empty string returned means failure.
  return {
      app->add_option("--colours,--colors", text->colours,
                      described(prefix, "how the colours are chosen: a colour mode (default keep)"))
          ->type_name("MODE"),
      app->add_option("--background", text->background,
                      described(prefix, "what transparent pixels are laid over, #RRGGBB or #RGB (default #000000)"))
          ->type_name("#RRGGBB"),
      app->add_option("--bits", text->bits, described(prefix, "the bitmap's bits per pixel (default 24)"))
          ->type_name("24|4"),
      app->add_option("--size", text->size,
                      described(prefix, "scale to this size before the colours are chosen; Wx or xH keeps the "
                                        "aspect ratio"))
          ->type_name("WxH")
          // Given, it is a size: empty would silently keep the picture's own.
          ->check(CLI::Validator([](std::string& value) { return value.empty() ? std::string("empty") : std::string(); },
                                 "")),
      app->add_option("--filter", text->filter, described(prefix, "how --size scales (default box)"))
          ->type_name("box|nearest"),
      app->add_flag("--keep-orientation", text->keep_orientation,
                    described(prefix, "keep the stored orientation, not turned upright as its Exif orientation says")),
  };
}

// CLI11 reports an option by its first long name, so "--colours" also covers a mistake reported
// for --colors. --keep-orientation is left out because it is a flag, which lets plain_text say
// that it takes no value.
std::vector<ValueOption> picture_value_options() {
  return {{"--colours", picture_setting_text(PictureSetting::kColours)},
          {"--background", picture_setting_text(PictureSetting::kBackground)},
          {"--bits", picture_setting_text(PictureSetting::kBits)},
          {"--size", picture_setting_text(PictureSetting::kSize)},
          {"--filter", picture_setting_text(PictureSetting::kFilter)}};
}

}  // namespace norvane_frontend
