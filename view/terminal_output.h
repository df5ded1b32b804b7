#ifndef NORVANE_VIEW_TERMINAL_OUTPUT_H_
#define NORVANE_VIEW_TERMINAL_OUTPUT_H_

#include <cstdint>
#include <string>

#include "preview/picture.h"

namespace norvane_view {

/// Text lines needed to draw `picture`: two pixel rows to a line.
std::uint64_t terminal_lines(const norvane_preview::Picture& picture);

/// Text line `line` of the drawing: an upper half block per column in ANSI
/// colours (foreground the upper pixel, background the lower one or the
/// default), then a colour reset and "\n".
std::string terminal_line(const norvane_preview::Picture& picture, std::uint64_t line);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_TERMINAL_OUTPUT_H_
