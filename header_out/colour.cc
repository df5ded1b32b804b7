#include "header_out/colour.h"

#include <array>
#include <cstring>

#include "header_out/row_kernels.h"

namespace norvane {

namespace {

constexpr std::uint8_t code_of(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  // Bit 7 of a channel is the channel's own bit; bit 6 of any channel is the
  // intensity bit.
  return static_cast<std::uint8_t>(((blue >> 7) & 1) | ((green >> 6) & 2) | ((red >> 5) & 4) |
                                   (((blue | green | red) >> 3) & 8));
}

// A pixel's code depends only on the top two bits of each channel, so a pair
// of pixels is one of 4096 cases: the packed byte of each, looked up by the
// twelve bits.
constexpr std::array<std::uint8_t, 4096> make_pair_table() {
  std::array<std::uint8_t, 4096> table{};
  for (unsigned index = 0; index < 4096; ++index) {
    auto channel = [index](unsigned n) { return static_cast<std::uint8_t>(((index >> (2 * n)) & 3) << 6); };
    table[index] = static_cast<std::uint8_t>(code_of(channel(0), channel(1), channel(2)) |
                                             code_of(channel(3), channel(4), channel(5)) << 4);
  }
  return table;
}

constexpr auto kPairs = make_pair_table();

// Byte order of a word loaded from memory; the bit arithmetic below wants
// little-endian order on every host.
inline std::uint64_t little_endian(std::uint64_t word) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return __builtin_bswap64(word);
#else
  return word;
#endif
}

}  // namespace

std::uint8_t colour_code(std::uint8_t blue, std::uint8_t green, std::uint8_t red) {
  return code_of(blue, green, red);
}

void pack_colour_row(const std::uint8_t* row, std::uint64_t width, std::uint8_t* out) {
  row_kernels().pack_colour_pairs(row, static_cast<std::size_t>(width / 2), out);
}

void pack_colour_pairs_scalar(const std::uint8_t* row, std::size_t pairs, std::uint8_t* out) {
  // Each pair's six bytes are taken in one little-endian load of eight, which
  // needs two readable bytes after the pair: the last pair goes byte by byte.
  std::size_t i = 0;
  for (; i + 1 < pairs; ++i, row += 6) {
    std::uint64_t word;
    std::memcpy(&word, row, sizeof word);
    word = little_endian(word);
    // The top two bits of byte n move to bits 2n and 2n + 1.
    const unsigned index = static_cast<unsigned>(((word >> 6) & 0x3) | ((word >> 12) & 0xC) |
                                                 ((word >> 18) & 0x30) | ((word >> 24) & 0xC0) |
                                                 ((word >> 30) & 0x300) | ((word >> 36) & 0xC00));
    out[i] = kPairs[index];
  }
  for (; i < pairs; ++i, row += 6) {
    const unsigned index = (row[0] >> 6) | (row[1] >> 6) << 2 | (row[2] >> 6) << 4 |
                           (row[3] >> 6) << 6 | (row[4] >> 6) << 8 | (row[5] >> 6) << 10;
    out[i] = kPairs[index];
  }
}

}  // namespace norvane
