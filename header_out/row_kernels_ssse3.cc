// The writer's loops in SSSE3 (compiled with -mssse3, chosen at run time):
// the byte shuffle splits pixels into their channels and places the
// constants' digits.
#include <tmmintrin.h>

#include "header_out/row_kernels.h"
#include "header_out/row_shuffles.h"

namespace norvane {

namespace {

namespace rs = row_shuffles;

__m128i load(const rs::Table& table) { return _mm_load_si128(reinterpret_cast<const __m128i*>(table.bytes)); }

// One channel of 16 pixels from their 48 bytes.
__m128i channel(int c, __m128i a, __m128i b, __m128i d) {
  return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, load(rs::kSplit.t[c][0])),
                                   _mm_shuffle_epi8(b, load(rs::kSplit.t[c][1]))),
                      _mm_shuffle_epi8(d, load(rs::kSplit.t[c][2])));
}

void pack_colour_pairs_ssse3(const std::uint8_t* row, std::size_t pairs, std::uint8_t* out) {
  std::size_t done = 0;
  for (; done + 8 <= pairs; done += 8, row += 48, out += 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 32));
    const __m128i blue = channel(0, a, b, d);
    const __m128i green = channel(1, a, b, d);
    const __m128i red = channel(2, a, b, d);
    // Shifts of 16-bit lanes, masked to the bits that stay in their byte.
    const __m128i any = _mm_or_si128(_mm_or_si128(blue, green), red);
    const __m128i codes =
        _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srli_epi16(blue, 7), _mm_set1_epi8(1)),
                                  _mm_and_si128(_mm_srli_epi16(green, 6), _mm_set1_epi8(2))),
                     _mm_or_si128(_mm_and_si128(_mm_srli_epi16(red, 5), _mm_set1_epi8(4)),
                                  _mm_and_si128(_mm_srli_epi16(any, 3), _mm_set1_epi8(8))));
    // Each 16-bit lane holds a pair's codes: the right one moves to bits 4 to 7.
    const __m128i packed =
        _mm_and_si128(_mm_or_si128(codes, _mm_srli_epi16(codes, 4)), _mm_set1_epi16(0x00FF));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(packed, packed));
  }
  pack_colour_pairs_scalar(row, pairs - done, out);
}

void format_constants_ssse3(const std::uint8_t* bytes, std::size_t count, char* out) {
  const __m128i digits = load(rs::kHexDigits);
  const __m128i low_nibbles = _mm_set1_epi8(0x0F);
  std::size_t done = 0;
  for (; done + 16 <= count; done += 16, bytes += 16, out += 96) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i high = _mm_shuffle_epi8(digits, _mm_and_si128(_mm_srli_epi16(v, 4), low_nibbles));
    const __m128i low = _mm_shuffle_epi8(digits, _mm_and_si128(v, low_nibbles));
    const __m128i first = _mm_unpacklo_epi8(high, low);
    const __m128i second = _mm_unpackhi_epi8(high, low);
    for (int k = 0; k < 6; ++k) {
      const __m128i text = _mm_or_si128(_mm_shuffle_epi8(k < 3 ? first : second, load(rs::kText.place[k])),
                                        load(rs::kText.frame[k]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * k), text);
    }
  }
  format_constants_scalar(bytes, count - done, out);
}

}  // namespace

const RowKernels kSsse3RowKernels = {"ssse3", pack_colour_pairs_ssse3, format_constants_ssse3};

}  // namespace norvane
