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
    "    from its file name, a header's from its opening line.";
// A binary copy carries the notices of what it bundles; --version says so.
constexpr char kVersion[] =
    NORVANE_VERSION "\nLicense: MIT. Bundles CLI11 (BSD-3-Clause) and stb_image_write (MIT); "
                    "their notices come with it.";

// CLI11 would read "0x10" or "1e1" as a number; a scale is written in decimal.
std::string decimal_digits(std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    return not_decimal_text(text);
  }
  return "";
}

CommandLine parse_or_throw(int argc, const char* const* argv) {
  CommandLine result;
  ViewOptions& o = result.options;
  std::string nibbles = "low";
  std::string palette = "irgb";
  CLI::App app(kDescription, "norvane-view");
  app.footer(kFooter);
  app.set_help_flag("-h,--help", "Print this usage and exit");
  app.set_version_flag("--version", kVersion, "Print the version and the license, and exit");
  app.add_option("INPUT", o.input, "A bitmap the converter accepts, or a header it wrote (a name ending in .h)")
      ->required();
  CLI::Option* output_option =
      app.add_option("-o,--output", o.output, "Write a PNG instead of drawing in the terminal");
  std::string scale = "1";
  app.add_option("-s,--scale", scale, "Each pixel as an N-by-N block in the PNG (1 to 64, default 1)")
      ->type_name("N")
      ->check(CLI::Validator(decimal_digits, ""))
      ->check(CLI::Range(1, 64));
  app.add_flag("--compare", o.draw.compare,
               "The source picture on the left, the result on the right, in one PNG (bitmap input only)");
  CLI::Option* nibble_option =
      app.add_option("--nibbles", nibbles,
                     "Header input: the nibble that holds the left pixel; low = made from a 24-bit bitmap "
                     "(default), high = from a 4-bit bitmap")
          ->check(CLI::IsMember({"low", "high"}));
  app.add_option("--palette", palette,
                 "4-bit bitmap input: draw the indices in the colour-code palette (irgb, default) or in "
                 "the file's own colour table (file)")
      ->check(CLI::IsMember({"irgb", "file"}));
  // "--output=" with nothing after it would take the next argument, an
  // input perhaps, as the PNG's name.
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--output=") {
      result.action = CommandAction::kFail;
      result.text = kEmptyOutputName;
      return result;
    }
  }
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
    result.action = CommandAction::kFail;
    result.text = e.what();
    return result;
  }
  // An empty name would otherwise mean the terminal.
  if (output_option->count() > 0 && o.output.empty()) {
    result.action = CommandAction::kFail;
    result.text = kEmptyOutputName;
    return result;
  }
  // Checked above: 1 to 64 in decimal digits.
  o.draw.scale = std::stoull(scale);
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
    CommandLine failed;
    failed.text = e.what();
    return failed;
  }
}

bool is_header_name(const std::string& input) {
  return input.size() >= 2 && input[input.size() - 2] == '.' &&
         (input.back() == 'h' || input.back() == 'H');
}

}  // namespace norvane_view
