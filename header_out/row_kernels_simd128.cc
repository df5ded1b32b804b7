// The writer's loops in WebAssembly SIMD128 (compiled with -msimd128, for the
// page's module): the SSSE3 version, with swizzle for the byte shuffle.
#include <wasm_simd128.h>

#include "header_out/row_kernels.h"
#include "header_out/row_shuffles.h"

namespace norvane {

namespace {

namespace rs = row_shuffles;

v128_t load(const rs::Table& table) { return wasm_v128_load(table.bytes); }

// Gathers channel c (0 blue, 1 green, 2 red) of 16 pixels. A swizzle gives 0 for an index of 16 or
// more, so each source can fill its own positions and the ORs merge them.
v128_t channel(int c, v128_t a, v128_t b, v128_t d) {
  return wasm_v128_or(wasm_v128_or(wasm_i8x16_swizzle(a, load(rs::kSplit.t[c][0])),
                                   wasm_i8x16_swizzle(b, load(rs::kSplit.t[c][1]))),
                      wasm_i8x16_swizzle(d, load(rs::kSplit.t[c][2])));
}

// The pair bytes of 16 pixels, as 16-bit lanes.
v128_t packed_pairs(const std::uint8_t* row) {
  const v128_t a = wasm_v128_load(row);
  const v128_t b = wasm_v128_load(row + 16);
  const v128_t d = wasm_v128_load(row + 32);
  const v128_t blue = channel(0, a, b, d);
  const v128_t green = channel(1, a, b, d);
  const v128_t red = channel(2, a, b, d);
  const v128_t any = wasm_v128_or(wasm_v128_or(blue, green), red);
  // Bit 7 of blue, green and red becomes 1, 2 and 4, and bit 6 of any channel becomes 8. Blue 255
  // with green and red 85 gives 1 + 8 = 9.
  const v128_t codes = wasm_v128_or(
      wasm_v128_or(wasm_u8x16_shr(blue, 7), wasm_v128_and(wasm_u8x16_shr(green, 6), wasm_i8x16_splat(2))),
      wasm_v128_or(wasm_v128_and(wasm_u8x16_shr(red, 5), wasm_i8x16_splat(4)),
                   wasm_v128_and(wasm_u8x16_shr(any, 3), wasm_i8x16_splat(8))));
  // The left pixel's code is the low byte of a lane. Left 1 and right 12 make 0x0C01, and OR with
  // 0x00C0 gives 0x0CC1, whose low byte is the result.
  return wasm_v128_or(codes, wasm_u16x8_shr(codes, 4));
}

void pack_colour_pairs_simd128(const std::uint8_t* row, std::size_t pairs, std::uint8_t* out) {
  // 96 bytes, 32 pixels, make 16 bytes.
  std::size_t done = 0;
  // Drops the right code left in the high byte; the narrowing saturates, so 0x0CC1 would otherwise
  // become 0xFF instead of 0xC1.
  const v128_t low_bytes = wasm_i16x8_splat(0x00FF);
  for (; done + 16 <= pairs; done += 16, row += 96, out += 16) {
    const v128_t first = wasm_v128_and(packed_pairs(row), low_bytes);
    const v128_t second = wasm_v128_and(packed_pairs(row + 48), low_bytes);
    wasm_v128_store(out, wasm_u8x16_narrow_i16x8(first, second));
  }
  // At most 15 pairs remain, too few for a full block without reading past the row.
  pack_colour_pairs_scalar(row, pairs - done, out);
}

void format_constants_simd128(const std::uint8_t* bytes, std::size_t count, char* out) {
  const v128_t digits = load(rs::kHexDigits);
  const v128_t low_nibbles = wasm_i8x16_splat(0x0F);
  std::size_t done = 0;
  for (; done + 16 <= count; done += 16, bytes += 16, out += 96) {
    const v128_t v = wasm_v128_load(bytes);
    // This shift works on separate bytes, so the high nibble needs no mask.
    const v128_t high = wasm_i8x16_swizzle(digits, wasm_u8x16_shr(v, 4));
    const v128_t low = wasm_i8x16_swizzle(digits, wasm_v128_and(v, low_nibbles));
    // Puts each byte's two digits side by side, high first; indices from 16 up select from low.
    const v128_t first = wasm_i8x16_shuffle(high, low, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    const v128_t second = wasm_i8x16_shuffle(high, low, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    for (int k = 0; k < 6; ++k) {
      // Eight constants fill 48 characters, or three vectors, so k 0 to 2 draw on first and 3 to 5
      // on second.
      const v128_t text = wasm_v128_or(wasm_i8x16_swizzle(k < 3 ? first : second, load(rs::kText.place[k])),
                                       load(rs::kText.frame[k]));
      wasm_v128_store(out + 16 * k, text);
    }
  }
  format_constants_scalar(bytes, count - done, out);
}

}  // namespace

const RowKernels kSimd128RowKernels = {"simd128", pack_colour_pairs_simd128, format_constants_simd128};

}  // namespace norvane
