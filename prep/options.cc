/*
 * Turns the arguments of norvane-prep into a CommandLine that asks for a run, a print or a
 * refusal. parse_command_line wraps parse_or_throw, which first refuses an empty `--name=` form,
 * then lets CLI11 fill plain strings, and last converts these into the prepare options. The first
 * thing found wrong decides the refusal text. Failures that CLI11 reports go through plain_text,
 * which finds the option at fault in the same kValueOptions table that the early check uses.
 */
#include "prep/options.h"

#include <CLI/CLI.hpp>

#include "prep/prep_messages.h"

namespace norvane_prep {

namespace {

constexpr char kDescription[] =
    "Makes the bitmap that norvane converts from a picture (PNG, JPEG, GIF or BMP), its colours\n"
    "kept or chosen among the 16 colour-code colours.";
// The mode names and defaults stated here are not derived from the code: the defaults are set
// again in parse_or_throw, so a change there needs one here.
constexpr char kFooter[] =
    "Colour modes:\n"
    "  keep             the colours as decoded; norvane's own reduction applies (default)\n"
    "  nearest          each pixel to the nearest of the 16 colours (BT.709-weighted distance)\n"
    "  floyd-steinberg  error diffusion in linear light, Floyd-Steinberg weights\n"
    "  atkinson         error diffusion in linear light, Atkinson weights\n"
    "  ordered          an 8 by 8 Bayer pattern fitted to the 16 colours in linear light\n"
    "A picture already in the 16 colours comes through every mode unchanged.\n"
    "\n"
    "Transparent pixels are laid over the background: each channel becomes\n"
    "(a*C + (255-a)*B + 127) / 255, rounded down. A GIF gives its first frame.\n"
    "At 4 bits the colour table is the colour-code palette and each index its code.\n"
    "--size scales before the colours are chosen: box averages the pixels each covers\n"
    "in linear light, nearest keeps whole blocks (pixel art).\n"
    "\n"
    "The bitmap is written whole or not at all, and never over the picture.";
// A binary copy carries the notices of what it bundles; --version says so.
constexpr char kVersion[] =
    NORVANE_VERSION "\nLicense: MIT. Bundles CLI11 (BSD-3-Clause) and stb_image (MIT); "
                    "their notices come with it.";

// The options that take a value, and what each needs when it is missing or wrong.
struct ValueOption {
  const char* name;
  const char* needs;
};
// An option that takes a value needs a row here, under the long name that get_name returns.
// Without one, plain_text would answer that it takes no value, and its empty `--name=` form would
// not be caught.
constexpr ValueOption kValueOptions[] = {
    {"--output", kOutputNeedsName},
    {"--colours", kColoursNeedMode},
    {"--background", kBackgroundNeedsColour},
    {"--bits", kBitsNeedChoice},
    {"--size", kSizeNeedsSize},
    {"--filter", kFilterNeedsName},
};

CommandLine failure(const std::string& text) {
  CommandLine result;
  result.action = CommandAction::kFail;
  result.text = text;
  return result;
}

// True when `text` holds `name` as a word of its own, as CLI11 names an
// option in its texts: "--bits: 1 required TEXT missing".
bool names_option(const std::string& text, const std::string& name) {
  // A hit inside a longer word does not count, and the search goes on one byte later. For `--bits`
  // in `--bitset or --bits: bad`, the first hit is followed by `e` and skipped; the second stands
  // between a space and a colon.
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    if ((at == 0 || text[at - 1] == ' ') && (end == text.size() || text[end] == ':' || text[end] == ' ')) {
      return true;
    }
  }
  return false;
}

// The option CLI11 names in its text is found, and its plain text given.
std::string plain_text(const CLI::App& app, const CLI::ParseError& error) {
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    // CLI11 keeps a "--" among the extras; after it, "-o" is a name too.
    const std::string* second = nullptr;
    bool names_only = false;
    // Held in a named vector because `second` points into it after the loop. An unknown option
    // returns at once, so it is reported even when a surplus name came before it.
    const std::vector<std::string> extras = app.remaining();
    for (const std::string& extra : extras) {
      if (extra == "--" && !names_only) {
        names_only = true;
      } else if (!names_only && extra.size() > 1 && extra[0] == '-') {
        return not_an_option_text(extra);
      } else if (second == nullptr) {
        second = &extra;
      }
    }
    if (second != nullptr) return second_input_text(*second);
  }
  const std::string what = error.what();
  for (const CLI::Option* option : app.get_options()) {
    const std::string name = option->get_name();
    if (!names_option(what, name)) continue;
    // Tested before the table, or `--bits 4 --bits 4` would be told which values --bits needs
    // although both are right.
    if (option->count() > 1) return given_twice_text(name);
    for (const ValueOption& value_option : kValueOptions) {
      if (name == value_option.name) return value_option.needs;
    }
    return takes_no_value_text(name);
  }
  return command_line_text(what);
}

CommandLine parse_or_throw(int argc, const char* const* argv) {
  // "--bits=" with nothing after it would take the next argument as its value.
  for (int i = 1; i < argc; ++i) {
    // The whole argument is compared, so `--bits=4` goes on to CLI11 and only the bare `--bits=`
    // is refused.
    for (const ValueOption& option : kValueOptions) {
      if (std::string(argv[i]) == std::string(option.name) + "=") return failure(option.needs);
    }
  }
  CommandLine result;
  PrepOptions& o = result.options;
  // CLI11 writes into these strings by reference during the parse, so they must outlive it. Their
  // defaults pass through the same conversions as given values, except `size`, which is read only
  // when given.
  std::string colours = "keep";
  std::string background = "#000000";
  std::string bits = "24";
  std::string size;
  std::string filter = "box";
  CLI::App app(kDescription, "norvane-prep");
  app.footer(kFooter);
  app.set_help_flag("-h,--help", "Print this usage and exit");
  app.set_version_flag("--version", kVersion, "Print the version and the license, and exit");
  CLI::Option* input_option = app.add_option("PICTURE", o.input, "The picture: PNG, JPEG, GIF or BMP");
  CLI::Option* output_option =
      app.add_option("-o,--output", o.output, "The bitmap to write; - for standard output")->type_name("BITMAP");
  app.add_option("--colours", colours, "How the colours are chosen (see below; default keep)")->type_name("MODE");
  app.add_option("--background", background, "What transparent pixels are laid over (default #000000)")
      ->type_name("#RRGGBB");
  app.add_option("--bits", bits, "The bitmap's bits per pixel (default 24)")->type_name("24|4");
  CLI::Option* size_option =
      app.add_option("--size", size, "Scale to this size first; Wx or xH keeps the aspect ratio")->type_name("WxH");
  app.add_option("--filter", filter, "How --size scales (default box)")->type_name("box|nearest");
  // CLI11 derives its help and version exceptions from ParseError, so their handlers must come
  // first, or --help would end as a failure.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    result.action = CommandAction::kPrint;
    result.text = app.help();
    return result;
  } catch (const CLI::CallForVersion& version) {
    result.action = CommandAction::kPrint;
    result.text = std::string(version.what()) + "\n";
    return result;
  } catch (const CLI::ParseError& e) {
    return failure(plain_text(app, e));
  }
  // Neither name is marked as required to CLI11, so a missing one is found by its count. `-o ""`
  // counts as given and is refused by the test for an empty name instead.
  if (input_option->count() == 0) return failure(kNoInput);
  if (output_option->count() == 0) return failure(kNoOutput);
  if (o.output.empty()) return failure(kOutputNeedsName);
  if (!norvane_picture::colour_mode_from_name(colours, &o.prepare.colours)) return failure(kColoursNeedMode);
  if (!norvane_picture::colour_from_text(background, &o.prepare.background)) return failure(kBackgroundNeedsColour);
  if (bits != "24" && bits != "4") return failure(kBitsNeedChoice);
  o.prepare.bits = bits == "4" ? 4 : 24;
  // The count tells `--size ""`, which is refused, from no --size at all, which leaves width and
  // height at their defaults.
  if (size_option->count() > 0 && !norvane_picture::size_from_text(size, &o.prepare.width, &o.prepare.height)) {
    return failure(kSizeNeedsSize);
  }
  if (!norvane_picture::scale_filter_from_name(filter, &o.prepare.filter)) return failure(kFilterNeedsName);
  // A CommandLine starts as kFail, so a run is asked for only once every check has passed.
  result.action = CommandAction::kRun;
  return result;
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
  // CLI11 reports through exceptions; none leaves this function.
  try {
    return parse_or_throw(argc, argv);
  } catch (const std::exception& e) {
    return failure(command_line_text(e.what()));
  }
}

bool is_standard_output(const std::string& output) { return output == "-"; }

}  // namespace norvane_prep
