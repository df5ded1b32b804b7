/*
 * Turns the command line into a CommandLine that says to print a text, to fail with one, or to run
 * with filled options. CLI11 splits the arguments, but values are taken as plain strings and
 * checked here afterwards, so that each wrong one gets this program's own text. CLI11's parse
 * errors are reworded by plain_text, which works from the option names in their messages. Two
 * small tests on input and output names, used to tell headers and standard output apart, stand at
 * the end.
 */
#include "view/options.h"

#include <CLI/CLI.hpp>

#include "view/view_messages.h"

namespace norvane_view {

namespace {

constexpr char kDescription[] =
    "Draws the picture that a header made by norvane lists, in the terminal or as a PNG.";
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

// The options that take a value, and what each needs when it is missing or wrong.
struct ValueOption {
  // The long name with its dashes, as CLI11's get_name() returns it; plain_text compares the two.
  const char* name;
  const char* needs;
};
// Every option that takes a value needs an entry. Without one, plain_text would say that it takes
// no value, and the check for an empty "--name=" would pass it by.
constexpr ValueOption kValueOptions[] = {
    {"--output", kOutputNeedsName},
    {"--scale", kScaleNeedsNumber},
    {"--nibbles", kNibblesNeedChoice},
    {"--palette", kPaletteNeedsChoice},
    {"--colours", kColoursNeedMode},
    {"--background", kBackgroundNeedsColour},
    {"--bits", kBitsNeedChoice},
};

// Starts from a fresh CommandLine, so options filled in before the failure are dropped.
CommandLine failure(const std::string& text) {
  CommandLine result;
  result.action = CommandAction::kFail;
  result.text = text;
  return result;
}

// 1 to 64 from decimal digits alone, "0100" being 100; 0 for anything else.
// Converted here rather than by CLI11, which takes "0x10" and "1e1", and
// reads "010" as octal.
std::uint64_t scale_from(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  std::uint64_t value = 0;
  for (char digit : text) {
    value = 10 * value + static_cast<std::uint64_t>(digit - '0');
    // Leaving here keeps a long run of digits from overflowing: the value is at most 64 before
    // each step. "65" goes 6, 65 and is refused, "064" ends as 64, and "0" gives the same 0 as
    // text that is no number.
    if (value > 64) return 0;
  }
  return value;
}

// True when `text` holds `name` as a word of its own, as CLI11 names an
// option in its texts: "--scale: 1 required N missing", "Could not convert:
// --compare = x".
bool names_option(const std::string& text, const std::string& name) {
  // The search goes on one character after a find that is only part of a longer word, since the
  // name may still stand alone later in the text.
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    // A space or the text's start must come before the name, and a colon, a space or the text's
    // end after it: "--scale" is found in "--scale: 1 required" but not in "--scaled: 1 required".
    if ((at == 0 || text[at - 1] == ' ') && (end == text.size() || text[end] == ':' || text[end] == ' ')) {
      return true;
    }
  }
  return false;
}

// The option CLI11 names in its text is found, and its plain text given.
std::string plain_text(const CLI::App& app, const CLI::ParseError& error) {
  // INPUT is the only option marked required, so this error can mean nothing else.
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) return kNoInput;
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    // CLI11 keeps a "--" among the extras; after it, "-s" is a name too.
    const std::vector<std::string> extras = app.remaining();
    const std::string* second = nullptr;
    bool names_only = false;
    for (const std::string& extra : extras) {
      // Only the first "--" is a separator; a further one counts as a name.
      if (extra == "--" && !names_only) {
        names_only = true;
      } else if (!names_only && extra.size() > 1 && extra[0] == '-') {
        // An unknown option is reported ahead of a second input, even one that stands before it:
        // the extras "b.bmp --foo" give the text about "--foo". A lone "-" is too short for an
        // option and counts as a name.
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
    // Asked before the table, or "--scale 2 --scale 3" would be told that it needs a number
    // although both values are good.
    if (option->count() > 1) return given_twice_text(name);
    for (const ValueOption& value_option : kValueOptions) {
      if (name == value_option.name) return value_option.needs;
    }
    // What is not in the table is a flag, so the complaint must be about a value given to it, as
    // in "--compare=x".
    return takes_no_value_text(name);
  }
  return command_line_text(what);
}

CommandLine parse_or_throw(int argc, const char* const* argv) {
  // "--scale=" with nothing after it would take the next argument, an input
  // perhaps, as its value.
  for (int i = 1; i < argc; ++i) {
    // Looks at the raw arguments, since after parsing the value taken by mistake could not be told
    // from a real one. Only the bare "--scale=" matches; "--scale=2" goes on to CLI11.
    for (const ValueOption& option : kValueOptions) {
      if (std::string(argv[i]) == std::string(option.name) + "=") return failure(option.needs);
    }
  }
  CommandLine result;
  ViewOptions& o = result.options;
  // CLI11 keeps references to these strings and writes to them in parse(), so they must outlive
  // it. An option not given leaves its default, which then passes the same checks as a given
  // value.
  std::string scale = "1";
  std::string nibbles = "low";
  std::string palette = "irgb";
  CLI::App app(kDescription, "norvane-view");
  app.footer(kFooter);
  app.set_help_flag("-h,--help", "Print this usage and exit");
  app.set_version_flag("--version", kVersion, "Print the version and the license, and exit");
  app.add_option("INPUT", o.input,
                 "A bitmap the converter accepts, a header it wrote (a name ending in .h), or a picture "
                 "(PNG, JPEG, GIF) to draw as norvane-prep makes it")
      ->required();
  // The pointer is kept to ask later whether the option was given at all, which the empty string
  // alone cannot tell.
  CLI::Option* output_option =
      app.add_option("-o,--output", o.output, "Write a PNG instead of drawing in the terminal; - for standard output")
          ->type_name("FILE");
  app.add_option("-s,--scale", scale, "Each pixel as an N-by-N block in the PNG (1 to 64, default 1)")
      ->type_name("N");
  app.add_flag("--compare", o.draw.compare,
               "The source picture on the left, the result on the right, in one PNG (bitmap input only)");
  CLI::Option* nibble_option =
      app.add_option("--nibbles", nibbles,
                     "Header input: the nibble that holds the left pixel; low = made from a 24-bit bitmap "
                     "(default), high = from a 4-bit bitmap")
          ->type_name("low|high");
  app.add_option("--palette", palette,
                 "4-bit bitmap input: draw the indices in the colour-code palette (irgb, default) or in "
                 "the file's own colour table (file)")
      ->type_name("irgb|file");
  std::string colours = "keep";
  std::string background = "#000000";
  std::string bits = "24";
  CLI::Option* colours_option =
      app.add_option("--colours", colours, "Picture input: how its colours are chosen, as norvane-prep's (default keep)")
          ->type_name("MODE");
  CLI::Option* background_option =
      app.add_option("--background", background, "Picture input: what transparent pixels are laid over (default #000000)")
          ->type_name("#RRGGBB");
  CLI::Option* bits_option =
      app.add_option("--bits", bits, "Picture input: the bitmap's bits per pixel (default 24)")->type_name("24|4");
  // The help and version exceptions derive from ParseError, so their handlers must stand before
  // its own; otherwise "--help" would end as a failure.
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
    // Needs `app` as the parse left it: the extras and the option counts are read from it.
    return failure(plain_text(app, e));
  }
  // An empty name would otherwise mean the terminal.
  if (output_option->count() > 0 && o.output.empty()) return failure(kOutputNeedsName);
  // From here the first wrong value in this order is the one reported, whatever the order on the
  // command line.
  o.draw.scale = scale_from(scale);
  if (o.draw.scale == 0) return failure(kScaleNeedsNumber);
  if (nibbles != "low" && nibbles != "high") return failure(kNibblesNeedChoice);
  if (palette != "irgb" && palette != "file") return failure(kPaletteNeedsChoice);
  if (!norvane_picture::colour_mode_from_name(colours, &o.prepare.colours)) return failure(kColoursNeedMode);
  if (!norvane_picture::colour_from_text(background, &o.prepare.background)) return failure(kBackgroundNeedsColour);
  if (bits != "24" && bits != "4") return failure(kBitsNeedChoice);
  // Only "24" and "4" get this far, so whatever is not "4" is 24.
  o.prepare.bits = bits == "4" ? 4 : 24;
  // Counts what was given, not what differs from the default: "--bits 24" changes no value, yet it
  // makes draw_input refuse a header and treat any other input as a picture.
  o.prepare_given = colours_option->count() + background_option->count() + bits_option->count() > 0;
  o.draw.nibbles_given = nibble_option->count() > 0;
  o.draw.high_nibble_first = nibbles == "high";
  o.draw.file_palette = palette == "file";
  result.action = CommandAction::kRun;
  return result;
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
  // CLI11 reports through exceptions; none leaves this function.
  try {
    return parse_or_throw(argc, argv);
  } catch (const std::exception& e) {
    // Parse errors are already answered in parse_or_throw; this is for other exceptions, such as
    // one from setting up the options or from running out of memory.
    return failure(command_line_text(e.what()));
  }
}

// Goes by the name alone, without opening the file. "hero.h" and "HERO.H" count, and so does a
// bare ".h"; "hero.hpp" does not.
bool is_header_name(const std::string& input) {
  return input.size() >= 2 && input[input.size() - 2] == '.' &&
         (input.back() == 'h' || input.back() == 'H');
}

// Only the exact "-" matches, so "./-" still names a file.
bool is_standard_output(const std::string& output) { return output == "-"; }

}  // namespace norvane_view
