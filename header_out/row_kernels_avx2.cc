// The writer's loops in AVX2 (compiled with -mavx2, chosen at run time): the
// SSSE3 version on two 16-byte lanes at once.
#include <immintrin.h>

#include "header_out/row_kernels.h"
#include "header_out/row_shuffles.h"

namespace norvane {

namespace {

namespace rs = row_shuffles;

// The same 16-byte table in both lanes.
__m256i both(const rs::Table& table) {
  return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(table.bytes)));
}

__m256i two(const rs::Table& low, const rs::Table& high) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(low.bytes))),
                                 _mm_load_si128(reinterpret_cast<const __m128i*>(high.bytes)), 1);
}

__m256i load_lanes(const std::uint8_t* low, const std::uint8_t* high) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

__m256i channel(int c, __m256i a, __m256i b, __m256i d) {
  return _mm256_or_si256(_mm256_or_si256(_mm256_shuffle_epi8(a, both(rs::kSplit.t[c][0])),
                                         _mm256_shuffle_epi8(b, both(rs::kSplit.t[c][1]))),
                         _mm256_shuffle_epi8(d, both(rs::kSplit.t[c][2])));
}

// The pair bytes of 32 pixels (96 bytes, a 48-byte run in each lane), as
// 16-bit lanes.
__m256i packed_pairs(const std::uint8_t* row) {
  const __m256i a = load_lanes(row, row + 48);
  const __m256i b = load_lanes(row + 16, row + 64);
  const __m256i d = load_lanes(row + 32, row + 80);
  const __m256i blue = channel(0, a, b, d);
  const __m256i green = channel(1, a, b, d);
  const __m256i red = channel(2, a, b, d);
  const __m256i any = _mm256_or_si256(_mm256_or_si256(blue, green), red);
  const __m256i codes =
      _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(_mm256_srli_epi16(blue, 7), _mm256_set1_epi8(1)),
                                      _mm256_and_si256(_mm256_srli_epi16(green, 6), _mm256_set1_epi8(2))),
                      _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi16(red, 5), _mm256_set1_epi8(4)),
                                      _mm256_and_si256(_mm256_srli_epi16(any, 3), _mm256_set1_epi8(8))));
  return _mm256_and_si256(_mm256_or_si256(codes, _mm256_srli_epi16(codes, 4)), _mm256_set1_epi16(0x00FF));
}

void pack_colour_pairs_avx2(const std::uint8_t* row, std::size_t pairs, std::uint8_t* out) {
  // 192 bytes, 64 pixels, make 32 bytes.
  std::size_t done = 0;
  for (; done + 32 <= pairs; done += 32, row += 192, out += 32) {
    // Lanes hold runs 0 and 1 in the first, 2 and 3 in the second; the
    // narrowing interleaves them by lane, the permute puts them in order.
    const __m256i bytes = _mm256_packus_epi16(packed_pairs(row), packed_pairs(row + 96));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute4x64_epi64(bytes, _MM_SHUFFLE(3, 1, 2, 0)));
  }
  pack_colour_pairs_scalar(row, pairs - done, out);
}

void format_constants_avx2(const std::uint8_t* bytes, std::size_t count, char* out) {
  const __m256i digits = both(rs::kHexDigits);
  const __m256i low_nibbles = _mm256_set1_epi8(0x0F);
  // Vector j of a lane's 96 characters holds table vectors 2j and 2j + 1.
  const __m256i place[3] = {two(rs::kText.place[0], rs::kText.place[1]), two(rs::kText.place[2], rs::kText.place[3]),
                            two(rs::kText.place[4], rs::kText.place[5])};
  const __m256i frame[3] = {two(rs::kText.frame[0], rs::kText.frame[1]), two(rs::kText.frame[2], rs::kText.frame[3]),
                            two(rs::kText.frame[4], rs::kText.frame[5])};
  std::size_t done = 0;
  for (; done + 32 <= count; done += 32, bytes += 32, out += 192) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
    const __m256i high = _mm256_shuffle_epi8(digits, _mm256_and_si256(_mm256_srli_epi16(v, 4), low_nibbles));
    const __m256i low = _mm256_shuffle_epi8(digits, _mm256_and_si256(v, low_nibbles));
    // Lane 0 of each: bytes 0-7 and 8-15; lane 1: bytes 16-23 and 24-31.
    const __m256i first = _mm256_unpacklo_epi8(high, low);
    const __m256i second = _mm256_unpackhi_epi8(high, low);
    const __m256i sources[6] = {
        _mm256_permute2x128_si256(first, first, 0x00),  _mm256_permute2x128_si256(first, second, 0x20),
        _mm256_permute2x128_si256(second, second, 0x00), _mm256_permute2x128_si256(first, first, 0x11),
        _mm256_permute2x128_si256(first, second, 0x31), _mm256_permute2x128_si256(second, second, 0x11)};
    for (int j = 0; j < 6; ++j) {
      const __m256i text = _mm256_or_si256(_mm256_shuffle_epi8(sources[j], place[j % 3]), frame[j % 3]);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 32 * j), text);
    }
  }
  format_constants_scalar(bytes, count - done, out);
}

}  // namespace

const RowKernels kAvx2RowKernels = {"avx2", pack_colour_pairs_avx2, format_constants_avx2};

}  // namespace norvane
