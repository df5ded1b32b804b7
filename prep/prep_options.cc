/*
 * Turns the command line into a CommandLine: the options to run with, or another action and its
 * text. parse_or_throw declares the arguments on a CLI11 app, has the shared front-end code parse
 * them, then checks the picture settings and the two required names itself. parse_command_line
 * runs it through a wrapper, so that a parser exception becomes a result. The modes in the usage
 * come from colour_modes(), so the help follows that list.
 */
#include "prep/prep_options.h"

#include <algorithm>

#include <CLI/CLI.hpp>

#include "frontend/cli_arguments.h"
#include "frontend/frontend_messages.h"
#include "frontend/picture_options.h"
#include "picture/colour_mode.h"
#include "picture/picture_settings.h"
#include "prep/prep_messages.h"

namespace norvane_prep {

namespace {

namespace nf = norvane_frontend;
using norvane_picture::PictureSetting;

constexpr char kDescription[] =
    "Makes the bitmap that norvane converts from a picture (PNG, JPEG, GIF or BMP), its colours\n"
    "kept or chosen among the 16 colour-code colours.";
constexpr char kFooterAfterModes[] =
    "A picture already in the 16 colours comes through every mode unchanged.\n"
    "\n"
    "Transparent pixels are laid over the background: each channel becomes\n"
    "(a*C + (255-a)*B + 127) / 255, rounded down. A GIF gives its first frame.\n"
    "At 4 bits the colour table is the colour-code palette and each index its code.\n"
    "--size scales before the colours are chosen: box averages the pixels each covers\n"
    "in linear light, nearest keeps whole blocks (pixel art).\n"
    "A picture is turned upright as its Exif orientation says (a phone's photo),\n"
    "unless --keep-orientation keeps it as stored.\n"
    "\n"
    "The bitmap is written whole or not at all, and never over the picture.";
// A binary copy carries the notices of what it bundles; --version says so.
constexpr char kVersion[] =
    NORVANE_VERSION "\nLicense: MIT. Bundles CLI11 (BSD-3-Clause) and stb_image (MIT); "
                    "their notices come with it.";

// The usage's footer: each mode on a line of its own, their texts in a column.
std::string footer() {
  std::size_t widest = 0;
  for (const auto& entry : norvane_picture::colour_modes()) widest = std::max(widest, std::string(entry.name).size());
  std::string text = "Colour modes:\n";
  for (const auto& entry : norvane_picture::colour_modes()) {
    const std::string name = entry.name;
    // The texts start two spaces after the longest name: with a widest name of 9 characters, a
    // name of 4 gets 7 spaces. The subtraction cannot wrap, as widest is the maximum over this
    // same list.
    text += "  " + name + std::string(widest + 2 - name.size(), ' ') + entry.usage + "\n";
  }
  return text + kFooterAfterModes;
}

nf::CommandRules rules() {
  nf::CommandRules rules{{{"--output", nf::kOutputNeedsName}}, "picture"};
  // Taken from the shared list, so a picture option added there reaches these rules without a
  // change here.
  for (const nf::ValueOption& option : nf::picture_value_options()) rules.value_options.push_back(option);
  return rules;
}

CommandLine parse_or_throw(int argc, const char* const* argv) {
  CommandLine result;
  PrepOptions& o = result.options;
  norvane_picture::PictureSettingsText settings;
  CLI::App app(kDescription, "norvane-prep");
  nf::set_up_app(&app, "norvane-prep PICTURE -o BITMAP [OPTIONS]", footer(), kVersion);
  // CLI11 keeps a reference to o.input and fills it during the parse, so result must stay in place
  // until then; the same goes for o.output.
  CLI::Option* input_option =
      app.add_option("PICTURE", o.input, "The picture: PNG, JPEG, GIF or BMP; - for standard input")->type_name("");
  CLI::Option* output_option =
      app.add_option("-o,--output", o.output, "Required: the bitmap to write; - for standard output")
          ->type_name("BITMAP");
  nf::add_picture_options(&app, &settings, "");
  const nf::ParsedArguments parsed = nf::parse_arguments(&app, argc, argv, rules());
  // Any other action leaves here with its text and default options, before the checks below, so it
  // needs neither a picture nor an output.
  if (parsed.action != nf::CommandAction::kRun) return CommandLine{parsed.action, {}, parsed.text};
  // The values first: "--bits in.png" took the picture's name as its value.
  PictureSetting wrong;
  if (!norvane_picture::parse_picture_settings(settings, &o.prepare, &wrong)) {
    return nf::refused<PrepOptions>(nf::picture_setting_text(wrong));
  }
  if (input_option->count() == 0) return nf::refused<PrepOptions>(kNoInput);
  if (output_option->count() == 0) return nf::refused<PrepOptions>(kNoOutput);
  // An output given as an empty string has a count of 1 and passes the check above, so it is
  // refused separately.
  if (o.output.empty()) return nf::refused<PrepOptions>(nf::kOutputNeedsName);
  result.action = nf::CommandAction::kRun;
  return result;
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
  return nf::parse_without_throwing(&parse_or_throw, argc, argv);
}

}  // namespace norvane_prep
