#include "view/terminal_output.h"

namespace norvane_view {

namespace {

// The colour codes in the 16 ANSI colours; a palette of the file's own in
// 24-bit colour, since its colours need not be any of those 16.
std::string colour(const norvane_preview::Picture& picture, std::uint8_t value, bool background) {
  if (!picture.irgb) {
    const norvane_preview::Rgb& rgb = picture.palette[value & 0x0F];
    return std::string(background ? "48" : "38") + ";2;" + std::to_string(rgb.red) + ";" +
           std::to_string(rgb.green) + ";" + std::to_string(rgb.blue);
  }
  const int ansi = ((value & 4) != 0 ? 1 : 0) | ((value & 2) != 0 ? 2 : 0) | ((value & 1) != 0 ? 4 : 0);
  const int base = (value & 8) != 0 ? 90 : 30;
  return std::to_string(base + (background ? 10 : 0) + ansi);
}

}  // namespace

std::uint64_t terminal_lines(const norvane_preview::Picture& picture) { return (picture.height + 1) / 2; }

std::string terminal_line(const norvane_preview::Picture& picture, std::uint64_t line) {
  const std::uint64_t upper = 2 * line;
  const bool has_lower = upper + 1 < picture.height;
  std::string text;
  std::string previous;
  for (std::uint64_t x = 0; x < picture.width; ++x) {
    std::string sgr = colour(picture, picture.values[upper * picture.width + x], false) + ";" +
                      (has_lower ? colour(picture, picture.values[(upper + 1) * picture.width + x], true) : "49");
    // Only a change of colour needs a new escape sequence.
    if (sgr != previous) text += "\x1b[" + sgr + "m";
    text += "\xE2\x96\x80";  // U+2580 UPPER HALF BLOCK
    previous = std::move(sgr);
  }
  return text + "\x1b[0m\n";
}

}  // namespace norvane_view
