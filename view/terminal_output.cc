#include "view/terminal_output.h"

#include <array>
#include <cstdint>
#include <string>

namespace norvane_view {

namespace {

// The colour codes in the 16 ANSI colours; a palette of the file's own in
// 24-bit colour, since its colours need not be any of those 16.
std::string colour(const norvane_preview::Picture& picture, std::uint8_t value, bool background) {
  if (!picture.irgb) {
    const norvane::Rgb& rgb = picture.palette[value & 0x0F];
    return std::string(background ? "48" : "38") + ";2;" + std::to_string(rgb.red) + ";" +
           std::to_string(rgb.green) + ";" + std::to_string(rgb.blue);
  }
  const int ansi = ((value & 4) != 0 ? 1 : 0) | ((value & 2) != 0 ? 2 : 0) | ((value & 1) != 0 ? 4 : 0);
  const int base = (value & 8) != 0 ? 90 : 30;
  return std::to_string(base + (background ? 10 : 0) + ansi);
}

// The escape parameters of each value as the upper pixel and as the lower
// one, the lower's entry 16 for a line with no lower row; each with the first
// value whose text is the same, so that only a change of colour is written.
struct Escapes {
  std::array<std::string, 16> upper;
  std::array<std::string, 17> lower;
  std::array<unsigned, 16> upper_same{};
  std::array<unsigned, 17> lower_same{};
};

Escapes escapes_for(const norvane_preview::Picture& picture) {
  Escapes e;
  for (unsigned v = 0; v < 16; ++v) {
    e.upper[v] = colour(picture, static_cast<std::uint8_t>(v), false);
    e.lower[v] = colour(picture, static_cast<std::uint8_t>(v), true);
  }
  e.lower[16] = "49";
  for (unsigned v = 0; v < 17; ++v) {
    if (v < 16) {
      while (e.upper[e.upper_same[v]] != e.upper[v]) ++e.upper_same[v];
    }
    while (e.lower[e.lower_same[v]] != e.lower[v]) ++e.lower_same[v];
  }
  return e;
}

}  // namespace

bool write_terminal_drawing(const norvane_preview::Picture& picture, const norvane::TextSink& sink) {
  const Escapes e = escapes_for(picture);
  std::string piece;
  piece.reserve(kTerminalPieceBytes + 64);
  auto hand_on = [&]() {
    const bool written = piece.empty() || sink(piece.data(), piece.size());
    piece.clear();
    return written;
  };
  for (std::uint64_t upper_row = 0; upper_row < picture.height; upper_row += 2) {
    const bool has_lower = upper_row + 1 < picture.height;
    const std::uint8_t* upper = picture.values.data() + upper_row * picture.width;
    const std::uint8_t* lower = has_lower ? upper + picture.width : nullptr;
    unsigned previous = 17 * 17;  // No colour set yet on this line.
    for (std::uint64_t x = 0; x < picture.width; ++x) {
      const unsigned u = upper[x] & 0x0F;
      const unsigned l = has_lower ? lower[x] & 0x0F : 16;
      const unsigned shown = e.upper_same[u] * 17 + e.lower_same[l];
      if (shown != previous) {
        piece += "\x1b[";
        piece += e.upper[u];
        piece += ';';
        piece += e.lower[l];
        piece += 'm';
        previous = shown;
      }
      piece += "\xE2\x96\x80";  // U+2580 UPPER HALF BLOCK
      if (piece.size() >= kTerminalPieceBytes && !hand_on()) return false;
    }
    piece += "\x1b[0m\n";
    if (piece.size() >= kTerminalPieceBytes && !hand_on()) return false;
  }
  return hand_on();
}

}  // namespace norvane_view
