#ifndef NORVANE_PREP_PREP_MESSAGES_H_
#define NORVANE_PREP_PREP_MESSAGES_H_

// norvane-prep's failure texts, each one line, with names as shown_name
// shows them; main prefixes "norvane-prep: ". What a picture is refused for
// comes from the picture library, after the picture's name.

#include <string>

namespace norvane_prep {

/// "--colours" was given no value, or another.
constexpr char kColoursNeedMode[] = "--colours needs keep, nearest, floyd-steinberg, atkinson or ordered";
/// "--background" was given no value, or one that is not #RRGGBB.
constexpr char kBackgroundNeedsColour[] = "--background needs a colour as #RRGGBB, such as #000000";
/// "--bits" was given no value, or another.
constexpr char kBitsNeedChoice[] = "--bits needs 24 or 4";
/// "--size" was given no value, or one that is not a size.
constexpr char kSizeNeedsSize[] = "--size needs WxH, Wx or xH, each side a whole number from 1, such as 32x24";
/// "--filter" was given no value, or another.
constexpr char kFilterNeedsName[] = "--filter needs box or nearest";
/// "-o" or "--output" was given no name, or an empty one.
constexpr char kOutputNeedsName[] = "--output needs a file name, or - for standard output";
/// No input was named.
constexpr char kNoInput[] = "no input: name a picture in PNG, JPEG, GIF or BMP (see --help)";
/// No -o was given.
constexpr char kNoOutput[] = "no output: give -o BITMAP, or -o - for standard output";
/// "-o -" was given while standard output is a terminal.
constexpr char kBitmapToTerminal[] =
    "-o - writes the bitmap to standard output, which is a terminal: redirect it to a file or a pipe";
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

/// The input `path` cannot be opened (missing, not allowed).
std::string cannot_open_text(const std::string& path);
/// Reading the input `path` failed, or it is a folder.
std::string cannot_read_text(const std::string& path);
/// The picture `path` was refused for `why`, the picture library's text.
std::string picture_refused_text(const std::string& path, const std::string& why);
/// The picture library's warning `what` about the picture `path`.
std::string picture_warning_text(const std::string& path, const std::string& what);

/// The bitmap `output` would replace the input `input`.
std::string output_is_input_text(const std::string& output, const std::string& input);
/// Standard output, where "-o -" sends the bitmap, is the input `input`.
std::string output_into_input_text(const std::string& input);
/// The bitmap `path` could not be created.
std::string cannot_create_text(const std::string& path);
/// Writing the bitmap `path` failed.
std::string cannot_write_text(const std::string& path);

}  // namespace norvane_prep

#endif  // NORVANE_PREP_PREP_MESSAGES_H_
