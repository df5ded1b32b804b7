#ifndef NORVANE_PREVIEW_SHOWN_NAME_H_
#define NORVANE_PREVIEW_SHOWN_NAME_H_

#include <string>

namespace norvane_preview {

/// `name` as a message shows it: printable text, UTF-8 included, unchanged;
/// a line end, a tab or a carriage return as \n, \t or \r, and every other
/// control character (C0, DEL, C1) or byte that is not UTF-8 as \xHH, so
/// that a message stays on one line and never drives a terminal.
std::string shown_name(const std::string& name);

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_SHOWN_NAME_H_
