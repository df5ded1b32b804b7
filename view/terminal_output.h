#ifndef NORVANE_VIEW_TERMINAL_OUTPUT_H_
#define NORVANE_VIEW_TERMINAL_OUTPUT_H_

#include <cstddef>

#include "header_out/text_sink.h"
#include "preview/image.h"

namespace norvane_view {

/// The most bytes write_terminal_drawing hands the sink at once.
constexpr std::size_t kTerminalPieceBytes = std::size_t{1} << 16;

/// Draws `picture` as text, two pixel rows a line: an upper half block per
/// column in ANSI colours (foreground the upper pixel, background the lower
/// one or the default), a colour reset and "\n" ending each line; handed to
/// `sink` in pieces of about kTerminalPieceBytes, so that the memory it takes
/// does not grow with the width. False as soon as the sink fails.
bool write_terminal_drawing(const norvane_preview::Picture& picture, const norvane::TextSink& sink);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_TERMINAL_OUTPUT_H_
