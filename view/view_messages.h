#ifndef NORVANE_VIEW_VIEW_MESSAGES_H_
#define NORVANE_VIEW_VIEW_MESSAGES_H_

// The failure texts of norvane-view's own: its command line, its files and
// its outputs. What it draws fails with the preview library's texts.

#include <string>

namespace norvane_view {

/// "-o" or "--output=" was given an empty name.
constexpr char kEmptyOutputName[] = "--output: the file name is empty";
/// --compare was asked for without a PNG to draw into.
constexpr char kCompareNeedsOutput[] = "--compare draws into a PNG: give -o FILE";
/// The terminal drawing could not be written.
constexpr char kCannotWriteStdout[] = "cannot write to standard output";

/// A --scale value that is not in decimal digits.
std::string not_decimal_text(const std::string& value);

/// The colour table of the bitmap `path` could not be read.
std::string colour_table_unread_text(const std::string& path);

/// The PNG `path` could not be encoded in memory.
std::string cannot_encode_text(const std::string& path);

/// The PNG `path` could not be created.
std::string cannot_create_text(const std::string& path);

/// Writing the PNG `path` failed.
std::string cannot_write_text(const std::string& path);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_VIEW_MESSAGES_H_
