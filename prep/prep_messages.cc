#include "prep/prep_messages.h"

#include "preview/shown_name.h"

namespace norvane_prep {

using norvane_preview::shown_name;

std::string given_twice_text(const std::string& option) { return shown_name(option) + " may be given only once"; }

std::string not_an_option_text(const std::string& argument) {
  return shown_name(argument) + " is not an option (see --help)";
}

std::string second_input_text(const std::string& argument) {
  return "one picture at a time: " + shown_name(argument) + " would be a second";
}

std::string takes_no_value_text(const std::string& option) { return shown_name(option) + " takes no value"; }

std::string command_line_text(const std::string& parser_text) { return shown_name(parser_text); }

std::string cannot_open_text(const std::string& path) { return "cannot open " + shown_name(path); }

std::string cannot_read_text(const std::string& path) { return "cannot read " + shown_name(path); }

std::string picture_refused_text(const std::string& path, const std::string& why) {
  return shown_name(path) + ": " + why;
}

std::string picture_warning_text(const std::string& path, const std::string& what) {
  return "warning: " + shown_name(path) + ": " + what;
}

std::string output_is_input_text(const std::string& output, const std::string& input) {
  return "-o " + shown_name(output) + " would replace the input " + shown_name(input) +
         ": give the bitmap another name";
}

std::string output_into_input_text(const std::string& input) {
  return "-o - would write the bitmap into the input " + shown_name(input) + ": standard output leads to it";
}

std::string cannot_create_text(const std::string& path) { return "cannot create " + shown_name(path); }

std::string cannot_write_text(const std::string& path) { return "cannot write " + shown_name(path); }

}  // namespace norvane_prep
