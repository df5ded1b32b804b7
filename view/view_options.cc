/*
 * Turns norvane-view's arguments into a CommandLine in two stages. CLI11 first stores what was
 * typed, mostly as raw text in a GivenText; check_values then converts those texts into
 * ViewOptions or picks the refusal to give. The options are bound to the addresses of both
 * structs, so these must outlive the parse, and the Option pointers kept in GivenText hold only
 * while the CLI::App lives.
 */
#include "view/view_options.h"

#include <CLI/CLI.hpp>

#include "frontend/cli_arguments.h"
#include "frontend/frontend_messages.h"
#include "frontend/picture_options.h"
#include "picture/picture_settings.h"
#include "view/view_messages.h"

namespace norvane_view {

namespace {

namespace nf = norvane_frontend;
using norvane_picture::PictureSetting;

constexpr char kDescription[] =
    "Draws the picture that a header made by norvane lists, in the terminal or as a PNG.";
// By the same rule a 4-bit row of width 5 lists 5/2 = 2 bytes, so 4 pixels are drawn.
constexpr char kFooter[] =
    "A header lists 2 pixels per constant, so a bitmap of odd width, 24-bit or 4-bit,\n"
    "draws one pixel narrower than the source: the converter leaves out the last pixel\n"
    "of each row (a 4-bit row lists width/2 bytes).\n"
    "\n"
    "After a successful draw, warnings on standard error, one line each as\n"
    "\"norvane-view: warning: ...\", say what the header will not show (the status\n"
    "stays 0, the picture the same):\n"
    "  a compressed bitmap (biCompression not 0): its encoded bytes are listed;\n"
    "  an odd width: the last column is not listed;\n"
    "  a 4-bit colour table that is not the colour-code palette: the header keeps\n"
    "    the indices, so a colour-code device shows other colours (--palette file\n"
    "    draws the file's own);\n"
    "  a macro name that is not a C identifier (2fast.bmp, my-ship.bmp): a bitmap's\n"
    "    from its file name, a header's from its opening line.\n"
    "\n"
    "With -o - the PNG goes to standard output, unless that is a terminal.";
// A binary copy carries the notices of what it bundles; --version says so.
constexpr char kVersion[] =
    NORVANE_VERSION "\nLicense: MIT. Bundles CLI11 (BSD-3-Clause), stb_image and stb_image_write (MIT); "
                    "their notices come with it.";

nf::CommandRules rules() {
  nf::CommandRules rules{{{"--output", nf::kOutputNeedsName},
                          {"--scale", kScaleNeedsNumber},
                          {"--nibbles", kNibblesNeedChoice},
                          {"--palette", kPaletteNeedsChoice}},
                         "input"};
  // The picture options are registered by the kit's add_picture_options, so their rules are taken
  // from the kit too instead of being listed here.
  for (const nf::ValueOption& option : nf::picture_value_options()) rules.value_options.push_back(option);
  return rules;
}

// The options' values as given, before they are checked, and whether the
// ones that count were given.
struct GivenText {
  // The defaults are texts that pass the same checks as typed values, so check_values needs no
  // branch for an option left out: "1" becomes scale 1 and "irgb" leaves file_palette false.
  std::string scale = "1";
  std::string nibbles = "low";
  std::string palette = "irgb";
  norvane_picture::PictureSettingsText picture;
  // Null until add_options fills them; check_values dereferences them without a test, so it must
  // run after it. The app owns the options.
  CLI::Option* input = nullptr;
  CLI::Option* output = nullptr;
  CLI::Option* nibbles_option = nullptr;
  std::vector<CLI::Option*> picture_options;
};

// 1 to 64 from decimal digits alone, "0100" being 100; 0 for anything else.
// Converted here rather than by CLI11, which takes "0x10" and "1e1", and
// reads "010" as octal.
std::uint64_t scale_from(const std::string& text) {
  // Empty text needs its own test: the search finds no wrong character in it and returns npos, as
  // it does for all digits.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  std::uint64_t value = 0;
  for (char digit : text) {
    value = 10 * value + static_cast<std::uint64_t>(digit - '0');
    // Leaving at the first value over 64 keeps the sum from overflowing however long the text is:
    // no step starts above 64, so none passes 10 * 64 + 9 = 649.
    if (value > 64) return 0;
  }
  return value;
}

void add_options(CLI::App* app, ViewOptions* o, GivenText* given) {
  // Not required of CLI11, which would check it before the values: "--bits in.png".
  given->input = app->add_option("INPUT", o->input,
                                 "A bitmap the converter accepts, a header it wrote (a name ending in .h), or a "
                                 "picture (PNG, JPEG, GIF) to draw as norvane-prep makes it")
                     ->type_name("");
  given->output =
      app->add_option("-o,--output", o->output, "Write a PNG instead of drawing in the terminal; - for standard output")
          ->type_name("FILE");
  app->add_option("-s,--scale", given->scale, "Each pixel as an N-by-N block in the PNG (1 to 64, default 1)")
      ->type_name("N");
  app->add_flag("--compare", o->draw.compare,
                "The source picture on the left, the result on the right, in one PNG (bitmap input only)");
  given->nibbles_option =
      app->add_option("--nibbles", given->nibbles,
                      "Header input: the nibble that holds the left pixel; low = made from a 24-bit bitmap "
                      "(default), high = from a 4-bit bitmap")
          ->type_name("low|high");
  app->add_option("--palette", given->palette,
                  "4-bit bitmap input: draw the indices in the colour-code palette (irgb, default) or in "
                  "the file's own colour table (file)")
      ->type_name("irgb|file");
  given->picture_options = nf::add_picture_options(app, &given->picture, "Picture input: ");
}

// Empty, with `*o` complete, when the values given are ones norvane-view takes.
std::string check_values(const GivenText& given, ViewOptions* o) {
  // An empty name would otherwise mean the terminal.
  if (given.output->count() > 0 && o->output.empty()) return nf::kOutputNeedsName;
  // The checks run in a fixed order and the first failure is the one reported: a bad scale and a
  // bad palette together give the scale's text. Zero is free to mean failure because it is no
  // valid scale.
  o->draw.scale = scale_from(given.scale);
  if (o->draw.scale == 0) return kScaleNeedsNumber;
  if (given.nibbles != "low" && given.nibbles != "high") return kNibblesNeedChoice;
  if (given.palette != "irgb" && given.palette != "file") return kPaletteNeedsChoice;
  PictureSetting wrong;
  if (!norvane_picture::parse_picture_settings(given.picture, &o->prepare, &wrong)) {
    return nf::picture_setting_text(wrong);
  }
  o->prepare_given = false;
  // Counts whether an option was typed, not whether its value differs from the default, so a
  // default spelt out still counts as given.
  for (const CLI::Option* option : given.picture_options) o->prepare_given = o->prepare_given || option->count() > 0;
  // Only the count can tell "--nibbles low" from no option at all, since the text is "low" in both
  // cases.
  o->draw.nibbles_given = given.nibbles_option->count() > 0;
  o->draw.high_nibble_first = given.nibbles == "high";
  o->draw.file_palette = given.palette == "file";
  if (given.input->count() == 0) return kNoInput;
  return "";
}

CommandLine parse_or_throw(int argc, const char* const* argv) {
  // Declared before the app, as is `given`, so that both are destroyed after the options that
  // point into them.
  CommandLine result;
  GivenText given;
  CLI::App app(kDescription, "norvane-view");
  nf::set_up_app(&app, "norvane-view INPUT [OPTIONS]", kFooter, kVersion);
  add_options(&app, &result.options, &given);
  const nf::ParsedArguments parsed = nf::parse_arguments(&app, argc, argv, rules());
  // Anything but kRun leaves with fresh, empty options, dropping whatever the parse had already
  // stored, and the values go unchecked.
  if (parsed.action != nf::CommandAction::kRun) return CommandLine{parsed.action, {}, parsed.text};
  const std::string wrong = check_values(given, &result.options);
  if (!wrong.empty()) return nf::refused<ViewOptions>(wrong);
  result.action = nf::CommandAction::kRun;
  return result;
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
  return nf::parse_without_throwing(&parse_or_throw, argc, argv);
}

bool is_header_name(const std::string& input) {
  // The size test must come first: for a one-character name, size() - 2 would wrap round to a huge
  // index. "pic.H" and a bare ".h" pass, "pic.hh" does not.
  return input.size() >= 2 && input[input.size() - 2] == '.' &&
         (input.back() == 'h' || input.back() == 'H');
}

}  // namespace norvane_view
