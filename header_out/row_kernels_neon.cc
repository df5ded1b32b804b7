// The writer's loops in NEON, on 64-bit ARM and on 32-bit ARM (there compiled
// with -mfpu=neon and chosen at run time): the three-way load splits pixels
// into their channels, the three-way store lays out the constants' words.
#include <arm_neon.h>

#include "header_out/row_kernels.h"

namespace norvane {

namespace {

void pack_colour_pairs_neon(const std::uint8_t* row, std::size_t pairs, std::uint8_t* out) {
  std::size_t done = 0;
  for (; done + 8 <= pairs; done += 8, row += 48, out += 8) {
    const uint8x16x3_t pixels = vld3q_u8(row);
    const uint8x16_t blue = pixels.val[0];
    const uint8x16_t green = pixels.val[1];
    const uint8x16_t red = pixels.val[2];
    const uint8x16_t any = vorrq_u8(vorrq_u8(blue, green), red);
    const uint8x16_t codes =
        vorrq_u8(vorrq_u8(vshrq_n_u8(blue, 7), vandq_u8(vshrq_n_u8(green, 6), vdupq_n_u8(2))),
                 vorrq_u8(vandq_u8(vshrq_n_u8(red, 5), vdupq_n_u8(4)), vandq_u8(vshrq_n_u8(any, 3), vdupq_n_u8(8))));
    // Each 16-bit lane holds a pair's codes: the left one stays, the right
    // one moves to bits 4 to 7.
    const uint16x8_t lanes = vreinterpretq_u16_u8(codes);
    vst1_u8(out, vorr_u8(vmovn_u16(lanes), vshrn_n_u16(lanes, 4)));
  }
  pack_colour_pairs_scalar(row, pairs - done, out);
}

uint8x16_t hex_digits(uint8x16_t nibbles) {
  const uint8x16_t letters = vandq_u8(vcgtq_u8(nibbles, vdupq_n_u8(9)), vdupq_n_u8('A' - '9' - 1));
  return vaddq_u8(vaddq_u8(nibbles, vdupq_n_u8('0')), letters);
}

void format_constants_neon(const std::uint8_t* bytes, std::size_t count, char* out) {
  // A constant is three 16-bit words: "0x", its digits, ", ".
  uint16x8x3_t words;
  words.val[0] = vdupq_n_u16('0' | 'x' << 8);
  words.val[2] = vdupq_n_u16(',' | ' ' << 8);
  std::size_t done = 0;
  for (; done + 16 <= count; done += 16, bytes += 16, out += 96) {
    const uint8x16_t v = vld1q_u8(bytes);
    const uint8x16x2_t digits = vzipq_u8(hex_digits(vshrq_n_u8(v, 4)), hex_digits(vandq_u8(v, vdupq_n_u8(15))));
    // Byte order within the words is the host's: little-endian ARM.
    words.val[1] = vreinterpretq_u16_u8(digits.val[0]);
    vst3q_u16(reinterpret_cast<std::uint16_t*>(out), words);
    words.val[1] = vreinterpretq_u16_u8(digits.val[1]);
    vst3q_u16(reinterpret_cast<std::uint16_t*>(out + 48), words);
  }
  format_constants_scalar(bytes, count - done, out);
}

}  // namespace

const RowKernels kNeonRowKernels = {"neon", pack_colour_pairs_neon, format_constants_neon};

}  // namespace norvane
