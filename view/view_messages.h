#ifndef NORVANE_VIEW_VIEW_MESSAGES_H_
#define NORVANE_VIEW_VIEW_MESSAGES_H_

// The failure texts of norvane-view's own, each one line, with names as
// shown_name shows them; those it shares with norvane-prep are the kit's
// (frontend_messages.h). What it draws fails with the preview library's texts.

#include <string>

namespace norvane_view {

/// What norvane-view writes, in the kit's texts: "give the PNG another name".
constexpr char kOutputKind[] = "PNG";
/// "-s" or "--scale" was given no value, or one that is not 1 to 64 in decimal digits.
constexpr char kScaleNeedsNumber[] = "--scale needs a whole number from 1 to 64";
/// "--nibbles" was given no value, or another.
constexpr char kNibblesNeedChoice[] = "--nibbles needs low or high";
/// "--palette" was given no value, or another.
constexpr char kPaletteNeedsChoice[] = "--palette needs irgb or file";
/// A picture option was given with a header.
constexpr char kPrepareNeedsPicture[] =
    "--colours, --background, --bits, --size, --filter and --keep-orientation are for picture input, not a "
    "header";
/// No input was named.
constexpr char kNoInput[] = "no input: name a bitmap, or a header that norvane wrote (see --help)";
/// --compare was asked for without a PNG to draw into.
constexpr char kCompareNeedsOutput[] = "--compare draws into a PNG: give -o FILE";

/// The PNG `path` could not be encoded in memory.
std::string cannot_encode_text(const std::string& path);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_VIEW_MESSAGES_H_
