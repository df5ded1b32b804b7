/*
 * Builds each failure text by joining fixed words with names passed through shown_name, and
 * returns it as a new string without printing it. The texts about a file end in with_reason, which
 * adds the cause when one is known. Texts about opening or reading go through shown_input, because
 * read_picture_file accepts "-", while the create and write texts use shown_name alone, since
 * write_output deals with "-" before it reaches them.
 */
#include "frontend/frontend_messages.h"

#include "picture/colour_mode.h"
#include "picture/scale.h"
#include "preview/shown_name.h"

namespace norvane_frontend {

using norvane_preview::shown_name;

namespace {

// The system's reason after a file's failure, as other tools word it.
std::string with_reason(const std::string& text, norvane::FileProblem why) {
  using norvane::FileProblem;
  // There is no default case: a value without a case of its own leaves the switch as kUnknown
  // does, and the text is returned with no reason.
  switch (why) {
    case FileProblem::kUnknown:
      break;
    case FileProblem::kIsFolder:
      return text + ": it is a folder";
    case FileProblem::kNoSuchFile:
      return text + ": no such file";
    case FileProblem::kNoSuchFolder:
      return text + ": no such folder";
    case FileProblem::kPermissionDenied:
      return text + ": permission denied";
    case FileProblem::kNoSpace:
      return text + ": no space left on the device";
    case FileProblem::kReadOnly:
      return text + ": a read-only file system";
    case FileProblem::kNotRegularFile:
      return text + ": not a regular file";
  }
  return text;
}

}  // namespace

// Only the exact string "-" matches, so a file called "-" and given as "./-" is still shown as a
// file.
std::string shown_input(const std::string& path) { return path == "-" ? "standard input" : shown_name(path); }

std::string given_twice_text(const std::string& option) { return shown_name(option) + " may be given only once"; }

std::string not_an_option_text(const std::string& argument, const std::string& nearest) {
  // `nearest` goes in as it is because extras_text takes it from the app's own option names. For
  // "--bit=4", nearest_name compares only "--bit" and finds "--bits", but the argument is shown
  // whole.
  if (!nearest.empty()) return shown_name(argument) + " is not an option: did you mean " + nearest + "? (see --help)";
  return shown_name(argument) + " is not an option (see --help)";
}

std::string second_input_text(const std::string& input_kind, const std::string& argument) {
  return "one " + input_kind + " at a time: " + shown_name(argument) + " would be a second";
}

// plain_text falls back to this for a named option missing from value_options, so an option that
// takes a value must be listed there.
std::string takes_no_value_text(const std::string& option) { return shown_name(option) + " takes no value"; }

std::string picture_setting_text(norvane_picture::PictureSetting setting) {
  switch (setting) {
    case norvane_picture::PictureSetting::kColours:
      return "--colours needs " + norvane_picture::colour_mode_list("or");
    case norvane_picture::PictureSetting::kBackground:
      return "--background needs a colour as #RRGGBB or #RGB, such as #000000";
    case norvane_picture::PictureSetting::kSize:
      return "--size needs WxH, Wx or xH, each side a whole number from 1, such as 32x24";
    case norvane_picture::PictureSetting::kFilter:
      return std::string("--filter needs ") + norvane_picture::kScaleFilterNames;
    case norvane_picture::PictureSetting::kBits:
      break;
  }
  // Reached from kBits, and by a setting that has no case above.
  return "--bits needs 24 or 4";
}

std::string output_to_terminal_text(const std::string& what) {
  return "-o - writes the " + what + " to standard output, which is a terminal: redirect it to a file or a pipe";
}

// Both names appear because the files are matched by identity, so two different spellings can lead
// here.
std::string output_is_input_text(const std::string& output, const std::string& input, const std::string& what) {
  return "-o " + shown_name(output) + " would replace the input " + shown_name(input) + ": give the " + what +
         " another name";
}

std::string output_into_input_text(const std::string& input, const std::string& what) {
  return "-o - would write the " + what + " into the input " + shown_name(input) + ": standard output leads to it";
}

std::string cannot_create_text(const std::string& path, norvane::FileProblem why) {
  return with_reason("cannot create " + shown_name(path), why);
}

std::string cannot_write_text(const std::string& path, norvane::FileProblem why) {
  return with_reason("cannot write " + shown_name(path), why);
}

std::string cannot_open_text(const std::string& path, norvane::FileProblem why) {
  return with_reason("cannot open " + shown_input(path), why);
}

// read_stream passes "-" with no reason, which gives "cannot read standard input".
std::string cannot_read_text(const std::string& path, norvane::FileProblem why) {
  return with_reason("cannot read " + shown_input(path), why);
}

std::string picture_refused_text(const std::string& path, const std::string& why) {
  return shown_input(path) + ": " + why;
}

}  // namespace norvane_frontend
