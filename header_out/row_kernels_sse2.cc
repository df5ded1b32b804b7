// The writer's loops in SSE2, the x86-64 baseline, which has no byte shuffle:
// the colour bits are gathered with movemask and put in place in a 64-bit
// register; the constants' words are placed with word shuffles.
#include <emmintrin.h>

#include <cstring>

#include "header_out/row_kernels.h"

namespace norvane {

namespace {

// Moves the 3-bit groups of the low 48 bits into the low three bits of
// 4-bit groups, in four halving steps.
std::uint64_t spread_3_to_4(std::uint64_t x) {
  x = (x & 0x0000000000FFFFFFull) | ((x & 0x0000FFFFFF000000ull) << 8);
  x = (x & 0x00000FFF00000FFFull) | ((x & 0x00FFF00000FFF000ull) << 4);
  x = (x & 0x003F003F003F003Full) | ((x & 0x0FC00FC00FC00FC0ull) << 2);
  return (x & 0x0707070707070707ull) | ((x & 0x3838383838383838ull) << 1);
}

void pack_colour_pairs_sse2(const std::uint8_t* row, std::size_t pairs, std::uint8_t* out) {
  // 48 bytes, 16 pixels, make eight bytes.
  std::size_t done = 0;
  for (; done + 8 <= pairs; done += 8, row += 48, out += 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 32));
    // Bit 7 of every byte, and bit 6 (moved up by adding the byte to itself).
    const std::uint64_t top = static_cast<std::uint64_t>(_mm_movemask_epi8(a)) |
                              static_cast<std::uint64_t>(_mm_movemask_epi8(b)) << 16 |
                              static_cast<std::uint64_t>(_mm_movemask_epi8(c)) << 32;
    const std::uint64_t next = static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_add_epi8(a, a))) |
                               static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_add_epi8(b, b))) << 16 |
                               static_cast<std::uint64_t>(_mm_movemask_epi8(_mm_add_epi8(c, c))) << 32;
    // A pixel's three bit-7s are its blue, green and red bits; any of its
    // bit-6s is its intensity bit.
    const std::uint64_t intensity = (next | next >> 1 | next >> 2) & 0x249249249249ull;
    const std::uint64_t packed = spread_3_to_4(top) | spread_3_to_4(intensity) << 3;
    std::uint8_t bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(packed >> (8 * i));
    std::memcpy(out, bytes, 8);
  }
  pack_colour_pairs_scalar(row, pairs - done, out);
}

// The upper-case hexadecimal digit of each nibble.
__m128i hex_digits(__m128i nibbles) {
  const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(nibbles, _mm_set1_epi8(9)), _mm_set1_epi8('A' - '9' - 1));
  return _mm_add_epi8(_mm_add_epi8(nibbles, _mm_set1_epi8('0')), letters);
}

// Eight constants, three vectors, from the words of their digits: the words
// of a constant are "0x", its digits and ", ".
void store_eight(__m128i digits, char* out) {
  constexpr short kX = '0' | 'x' << 8;
  constexpr short kComma = ',' | ' ' << 8;
  // Words 1, 4 and 7 of the first vector are digits 0, 1 and 2; 2 and 5 of
  // the second are 3 and 4; 0, 3 and 6 of the third are 5, 6 and 7.
  const __m128i first =
      _mm_shuffle_epi32(_mm_shufflelo_epi16(digits, _MM_SHUFFLE(2, 1, 0, 0)), _MM_SHUFFLE(1, 1, 0, 0));
  const __m128i second = _mm_shufflehi_epi16(
      _mm_shufflelo_epi16(_mm_shuffle_epi32(digits, _MM_SHUFFLE(2, 2, 1, 1)), _MM_SHUFFLE(3, 3, 1, 0)),
      _MM_SHUFFLE(0, 0, 0, 0));
  const __m128i third =
      _mm_shuffle_epi32(_mm_shufflehi_epi16(digits, _MM_SHUFFLE(3, 3, 2, 1)), _MM_SHUFFLE(3, 3, 2, 2));
  const __m128i keep0 = _mm_setr_epi16(0, -1, 0, 0, -1, 0, 0, -1);
  const __m128i keep1 = _mm_setr_epi16(0, 0, -1, 0, 0, -1, 0, 0);
  const __m128i keep2 = _mm_setr_epi16(-1, 0, 0, -1, 0, 0, -1, 0);
  const __m128i frame0 = _mm_setr_epi16(kX, 0, kComma, kX, 0, kComma, kX, 0);
  const __m128i frame1 = _mm_setr_epi16(kComma, kX, 0, kComma, kX, 0, kComma, kX);
  const __m128i frame2 = _mm_setr_epi16(0, kComma, kX, 0, kComma, kX, 0, kComma);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(_mm_and_si128(first, keep0), frame0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_or_si128(_mm_and_si128(second, keep1), frame1));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32), _mm_or_si128(_mm_and_si128(third, keep2), frame2));
}

void format_constants_sse2(const std::uint8_t* bytes, std::size_t count, char* out) {
  const __m128i low_nibbles = _mm_set1_epi8(0x0F);
  std::size_t done = 0;
  for (; done + 16 <= count; done += 16, bytes += 16, out += 96) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i high = hex_digits(_mm_and_si128(_mm_srli_epi16(v, 4), low_nibbles));
    const __m128i low = hex_digits(_mm_and_si128(v, low_nibbles));
    store_eight(_mm_unpacklo_epi8(high, low), out);
    store_eight(_mm_unpackhi_epi8(high, low), out + 48);
  }
  format_constants_scalar(bytes, count - done, out);
}

}  // namespace

const RowKernels kSse2RowKernels = {"sse2", pack_colour_pairs_sse2, format_constants_sse2};

}  // namespace norvane
