#include "frontend/frontend_messages.h"

#include "picture/colour_mode.h"
#include "preview/shown_name.h"

namespace norvane_frontend {

using norvane_preview::shown_name;

std::string given_twice_text(const std::string& option) { return shown_name(option) + " may be given only once"; }

std::string not_an_option_text(const std::string& argument) {
  return shown_name(argument) + " is not an option (see --help)";
}

std::string second_input_text(const std::string& input_kind, const std::string& argument) {
  return "one " + input_kind + " at a time: " + shown_name(argument) + " would be a second";
}

std::string takes_no_value_text(const std::string& option) { return shown_name(option) + " takes no value"; }

std::string picture_setting_text(norvane_picture::PictureSetting setting) {
  switch (setting) {
    case norvane_picture::PictureSetting::kColours:
      return "--colours needs " + norvane_picture::colour_mode_list("or");
    case norvane_picture::PictureSetting::kBackground:
      return "--background needs a colour as #RRGGBB, such as #000000";
    case norvane_picture::PictureSetting::kBits:
      break;
  }
  return "--bits needs 24 or 4";
}

std::string output_to_terminal_text(const std::string& what) {
  return "-o - writes the " + what + " to standard output, which is a terminal: redirect it to a file or a pipe";
}

std::string output_is_input_text(const std::string& output, const std::string& input, const std::string& what) {
  return "-o " + shown_name(output) + " would replace the input " + shown_name(input) + ": give the " + what +
         " another name";
}

std::string output_into_input_text(const std::string& input, const std::string& what) {
  return "-o - would write the " + what + " into the input " + shown_name(input) + ": standard output leads to it";
}

std::string cannot_create_text(const std::string& path) { return "cannot create " + shown_name(path); }

std::string cannot_write_text(const std::string& path) { return "cannot write " + shown_name(path); }

std::string cannot_open_text(const std::string& path) { return "cannot open " + shown_name(path); }

std::string cannot_read_text(const std::string& path) { return "cannot read " + shown_name(path); }

std::string picture_refused_text(const std::string& path, const std::string& why) {
  return shown_name(path) + ": " + why;
}

}  // namespace norvane_frontend
