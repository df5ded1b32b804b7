/* norvane/pixels.h: the pixels a norvane header lists, and the colours their
 * codes stand for. C89 or C++, with nothing to link.
 *
 * A header lists its picture top row first, NORVANE_ROW_BYTES(width) bytes a
 * row, two pixels a byte. Which nibble holds the left pixel depends on the
 * bitmap the header was made from:
 *   - a 4-bit bitmap: the high nibble, NORVANE_LEFT_HIGH (palette indices);
 *   - a 24-bit bitmap: the low nibble, NORVANE_LEFT_LOW (colour codes).
 * With an odd width the last column is not listed.
 *
 *   static const unsigned char ship[] = SHIP;
 *   unsigned int code = norvane_code_at(ship, 16, x, y, NORVANE_LEFT_LOW);
 */
#ifndef NORVANE_PIXELS_H
#define NORVANE_PIXELS_H

#include <stddef.h>

/* The two nibble orders: where the left pixel of each byte sits. */
#define NORVANE_LEFT_LOW 0
#define NORVANE_LEFT_HIGH 1

/* The bytes a row lists for a bitmap `width` pixels wide: width / 2, rounded down. */
#define NORVANE_ROW_BYTES(width) ((width) / 2)

/* Static functions that draw no warning where a program leaves them unused:
 * inline ones. C89 has no inline, but gcc, clang and MSVC take their own. */
#if defined(__cplusplus) || (defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L)
#define NORVANE_PIXELS_FUNCTION static inline
#elif defined(__GNUC__)
#define NORVANE_PIXELS_FUNCTION static __inline__
#elif defined(_MSC_VER)
#define NORVANE_PIXELS_FUNCTION static __inline
#else
#define NORVANE_PIXELS_FUNCTION static
#endif

/* The code (0 to 15) of pixel x of row y (top row 0) in `pixels`, as listed
 * for a bitmap `width` pixels wide in nibble order `order`. A column the
 * header does not list (the last one of an odd width, or x >= width) reads as
 * 0 without touching `pixels`; y must be a row of the picture. */
NORVANE_PIXELS_FUNCTION unsigned int norvane_code_at(const unsigned char *pixels, size_t width, size_t x,
                                                     size_t y, unsigned int order)
{
  size_t row_bytes = NORVANE_ROW_BYTES(width);
  size_t column_byte = x / 2u;
  unsigned int byte;
  if (column_byte >= row_bytes) return 0u;
  byte = pixels[y * row_bytes + column_byte];
  /* The high nibble holds the left pixel in one order, the right in the other. */
  if (((x & 1u) == 0u) == (order != NORVANE_LEFT_LOW)) byte >>= 4;
  return byte & 15u;
}

/* The colour of `code` as 0xRRGGBB: 170 in each channel whose bit is set
 * (red 4, green 2, blue 1), and 85 more in every channel with intensity (8). */
NORVANE_PIXELS_FUNCTION unsigned long norvane_rgb888(unsigned int code)
{
  unsigned long rgb = (code & 8u) ? 0x555555UL : 0UL;
  if (code & 4u) rgb += 0xAA0000UL;
  if (code & 2u) rgb += 0x00AA00UL;
  if (code & 1u) rgb += 0x0000AAUL;
  return rgb;
}

/* The colour of `code` in RGB565 (red in the top 5 bits): the nearest to
 * norvane_rgb888's, 170 and 85 being 21 and 10 in 5 bits, 42 and 21 in 6. */
NORVANE_PIXELS_FUNCTION unsigned int norvane_rgb565(unsigned int code)
{
  unsigned int rgb = (code & 8u) ? 0x52AAu : 0u;
  if (code & 4u) rgb += 0xA800u;
  if (code & 2u) rgb += 0x0540u;
  if (code & 1u) rgb += 0x0015u;
  return rgb;
}

#undef NORVANE_PIXELS_FUNCTION

#endif /* NORVANE_PIXELS_H */
