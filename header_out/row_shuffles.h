#ifndef NORVANE_HEADER_OUT_ROW_SHUFFLES_H_
#define NORVANE_HEADER_OUT_ROW_SHUFFLES_H_

// Byte-shuffle tables shared by the vector versions that have a 16-byte
// shuffle (SSSE3, AVX2, WebAssembly SIMD128). An index with the top bit set
// picks a zero byte in each of them.

#include <cstdint>

namespace norvane {
namespace row_shuffles {

constexpr std::uint8_t kZero = 0x80;

struct Table {
  alignas(16) std::uint8_t bytes[16];
};

// kSplit[c][s]: the shuffle of source vector s (bytes 16s to 16s + 15 of 16
// pixels, 48 bytes) that puts channel c (0 blue, 1 green, 2 red) of pixel p
// at byte p; the three of a channel are ORed together.
struct SplitTables {
  Table t[3][3];
};
constexpr SplitTables make_split() {
  SplitTables tables{};
  for (int c = 0; c < 3; ++c) {
    for (int s = 0; s < 3; ++s) {
      for (int p = 0; p < 16; ++p) {
        const int at = 3 * p + c - 16 * s;
        tables.t[c][s].bytes[p] = at >= 0 && at < 16 ? static_cast<std::uint8_t>(at) : kZero;
      }
    }
  }
  return tables;
}
constexpr SplitTables kSplit = make_split();

constexpr Table kHexDigits = {{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'}};

// Sixteen bytes make 96 characters, six vectors. Their digits come as two
// vectors of 16 characters, each holding the high and the low digit of eight
// bytes in turn: vectors 0 to 2 take theirs from the first, 3 to 5 from the
// second. kPlace[k] picks vector k's digits, kFrame[k] holds the rest of it.
struct TextTables {
  Table place[6];
  Table frame[6];
};
constexpr TextTables make_text() {
  TextTables tables{};
  for (int k = 0; k < 6; ++k) {
    for (int j = 0; j < 16; ++j) {
      const int at = 16 * k + j;
      const int constant = at / 6;
      const int part = at % 6;
      const char frame[] = "0x\0\0, ";
      tables.place[k].bytes[j] =
          part == 2 || part == 3 ? static_cast<std::uint8_t>(2 * (constant % 8) + part - 2) : kZero;
      tables.frame[k].bytes[j] = static_cast<std::uint8_t>(frame[part]);
    }
  }
  return tables;
}
constexpr TextTables kText = make_text();

}  // namespace row_shuffles
}  // namespace norvane

#endif  // NORVANE_HEADER_OUT_ROW_SHUFFLES_H_
