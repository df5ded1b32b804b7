#ifndef NORVANE_VIEW_VIEW_MESSAGES_H_
#define NORVANE_VIEW_VIEW_MESSAGES_H_

// The failure texts of norvane-view's own: its command line, its files and
// its outputs, each one line, with names as shown_name shows them. What it
// draws fails with the preview library's texts.

#include <string>

namespace norvane_view {

/// "-o" or "--output" was given no name, or an empty one.
constexpr char kOutputNeedsName[] = "--output needs a file name, or - for standard output";
/// "-s" or "--scale" was given no value, or one that is not 1 to 64 in decimal digits.
constexpr char kScaleNeedsNumber[] = "--scale needs a whole number from 1 to 64";
/// "--nibbles" was given no value, or another.
constexpr char kNibblesNeedChoice[] = "--nibbles needs low or high";
/// "--palette" was given no value, or another.
constexpr char kPaletteNeedsChoice[] = "--palette needs irgb or file";
/// "--colours" was given no value, or another.
constexpr char kColoursNeedMode[] = "--colours needs keep, nearest, floyd-steinberg, atkinson or ordered";
/// "--background" was given no value, or one that is not #RRGGBB.
constexpr char kBackgroundNeedsColour[] = "--background needs a colour as #RRGGBB, such as #000000";
/// "--bits" was given no value, or another.
constexpr char kBitsNeedChoice[] = "--bits needs 24 or 4";
/// --colours, --background or --bits was given with a header.
constexpr char kPrepareNeedsPicture[] = "--colours, --background and --bits are for picture input, not a header";
/// No input was named.
constexpr char kNoInput[] = "no input: name a bitmap, or a header that norvane wrote (see --help)";
/// --compare was asked for without a PNG to draw into.
constexpr char kCompareNeedsOutput[] = "--compare draws into a PNG: give -o FILE";
/// "-o -" was given while standard output is a terminal.
constexpr char kPngToTerminal[] =
    "-o - writes the PNG to standard output, which is a terminal: redirect it to a file or a pipe";
/// Standard output could not be written.
constexpr char kCannotWriteStdout[] = "cannot write to standard output";

/// The option `option` was given more than once.
std::string given_twice_text(const std::string& option);

/// The argument `argument` looks like an option but is none.
std::string not_an_option_text(const std::string& argument);

/// A second input, `argument`, was named.
std::string second_input_text(const std::string& argument);

/// The flag `option` was given a value.
std::string takes_no_value_text(const std::string& option);

/// Any other mistake on the command line, as the option parser words it.
std::string command_line_text(const std::string& parser_text);

/// The PNG `output` would replace the input `input`.
std::string output_is_input_text(const std::string& output, const std::string& input);

/// Standard output, where "-o -" sends the PNG, is the input `input`.
std::string output_into_input_text(const std::string& input);


/// The PNG `path` could not be encoded in memory.
std::string cannot_encode_text(const std::string& path);

/// The PNG `path` could not be created.
std::string cannot_create_text(const std::string& path);

/// The picture `path` was refused for `why`, the picture library's text.
std::string picture_refused_text(const std::string& path, const std::string& why);

/// Writing the PNG `path` failed.
std::string cannot_write_text(const std::string& path);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_VIEW_MESSAGES_H_
