#ifndef NORVANE_FRONTEND_FRONTEND_MESSAGES_H_
#define NORVANE_FRONTEND_FRONTEND_MESSAGES_H_

// The failure texts that norvane-view and norvane-prep share, each one line,
// with names as shown_name shows them; each tool prefixes its own name.
// `what` is the output a tool writes ("bitmap", "PNG").

#include <string>

#include "picture/picture_settings.h"
#include "platform/file_problem.h"

namespace norvane_frontend {

/// "-o" or "--output" was given no name, or an empty one.
constexpr char kOutputNeedsName[] = "--output needs a file name, or - for standard output";
/// Standard output could not be written.
constexpr char kCannotWriteStdout[] = "cannot write to standard output";

/// The input `path` as the texts name it: "standard input" for "-".
std::string shown_input(const std::string& path);

/// The option `option` was given more than once.
std::string given_twice_text(const std::string& option);
/// The argument `argument` looks like an option but is none; `nearest`,
/// when not empty, is the option it was likely meant for.
std::string not_an_option_text(const std::string& argument, const std::string& nearest = "");
/// A second input, `argument`, was named; a tool takes one `input_kind` ("picture").
std::string second_input_text(const std::string& input_kind, const std::string& argument);
/// The flag `option` was given a value.
std::string takes_no_value_text(const std::string& option);
/// What --colours, --background, --bits, --size or --filter needs, when `setting` was refused.
std::string picture_setting_text(norvane_picture::PictureSetting setting);

/// "-o -" was given while standard output is a terminal.
std::string output_to_terminal_text(const std::string& what);
/// The output `output` would replace the input `input`.
std::string output_is_input_text(const std::string& output, const std::string& input, const std::string& what);
/// Standard output, where "-o -" sends the output, is the input `input`.
std::string output_into_input_text(const std::string& input, const std::string& what);
/// The output file `path` could not be created, for `why` when it is known.
std::string cannot_create_text(const std::string& path, norvane::FileProblem why = norvane::FileProblem::kUnknown);
/// Writing the output file `path` failed, for `why` when it is known.
std::string cannot_write_text(const std::string& path, norvane::FileProblem why = norvane::FileProblem::kUnknown);

/// The input `path` cannot be opened, for `why` when it is known.
std::string cannot_open_text(const std::string& path, norvane::FileProblem why = norvane::FileProblem::kUnknown);
/// Reading the input `path` failed, for `why` when it is known (a folder).
std::string cannot_read_text(const std::string& path, norvane::FileProblem why = norvane::FileProblem::kUnknown);
/// The picture `path` was refused for `why`, the picture library's text.
std::string picture_refused_text(const std::string& path, const std::string& why);

}  // namespace norvane_frontend

#endif  // NORVANE_FRONTEND_FRONTEND_MESSAGES_H_
