/* Reads every pixel of each fixture through norvane/pixels.h, from the header
 * norvane made of the bitmap, and compares it with the preview library's
 * drawing of that header (pixel_cases.h, made by pixel_fixtures). Built as
 * C89 by gcc and clang and as C++17, every warning an error; prints what
 * differs and ends with status 1 when anything does. */
#include <stdio.h>
#include <stdlib.h>

#include <norvane/pixels.h>

struct pixel_case {
  const char *name;
  unsigned int bits;
  size_t width;  /* the bitmap's */
  size_t height; /* rows, whichever way the bitmap stores them */
  const unsigned char *listed;
  size_t listed_bytes;
  const unsigned char *drawn_codes;    /* 2 * NORVANE_ROW_BYTES(width) a row */
  const unsigned long *drawn_colours;  /* 0xRRGGBB, as the codes */
};

#include "pixel_cases.h"

static unsigned long failures = 0;

static void differs(const char *name, size_t x, size_t y, const char *what, unsigned long got,
                    unsigned long expected)
{
  if (++failures <= 20) {
    printf("%s: pixel (%lu, %lu): %s is 0x%lX, not 0x%lX\n", name, (unsigned long)x,
           (unsigned long)y, what, got, expected);
  }
}

/* The nearest value of `bits` bits to the channel byte `byte`. */
static unsigned long nearest(unsigned long byte, unsigned long bits)
{
  unsigned long top = (1ul << bits) - 1u;
  return (byte * top + 127u) / 255u;
}

static void check_palette(void)
{
  unsigned int code;
  for (code = 0; code < 16u; ++code) {
    unsigned long rgb = preview_palette[code];
    unsigned long rgb565 = nearest(rgb >> 16, 5) << 11 | nearest((rgb >> 8) & 0xFFu, 6) << 5 | nearest(rgb & 0xFFu, 5);
    if (norvane_rgb888(code) != rgb) differs("norvane_rgb888", code, 0, "the colour", norvane_rgb888(code), rgb);
    if (norvane_rgb565(code) != rgb565) differs("norvane_rgb565", code, 0, "the colour", norvane_rgb565(code), rgb565);
  }
}

static unsigned long check_case(const struct pixel_case *c)
{
  /* Made from a 4-bit bitmap: the stored bytes, left pixel high; from a 24-bit one: packed codes, left pixel low. */
  unsigned int order = c->bits == 4u ? NORVANE_LEFT_HIGH : NORVANE_LEFT_LOW;
  size_t drawn_width = 2u * NORVANE_ROW_BYTES(c->width);
  size_t x, y;
  if (c->listed_bytes != NORVANE_ROW_BYTES(c->width) * c->height) {
    differs(c->name, 0, 0, "the count of bytes listed", (unsigned long)c->listed_bytes,
            (unsigned long)(NORVANE_ROW_BYTES(c->width) * c->height));
    return 0;
  }
  for (y = 0; y < c->height; ++y) {
    for (x = 0; x < c->width; ++x) {
      unsigned int code = norvane_code_at(c->listed, c->width, x, y, order);
      if (x >= drawn_width) {
        /* The last column of an odd width is not listed. */
        if (code != 0u) differs(c->name, x, y, "the unlisted column's code", code, 0);
        continue;
      }
      if (code != c->drawn_codes[y * drawn_width + x]) {
        differs(c->name, x, y, "the code", code, c->drawn_codes[y * drawn_width + x]);
      } else if (norvane_rgb888(code) != c->drawn_colours[y * drawn_width + x]) {
        differs(c->name, x, y, "the colour", norvane_rgb888(code), c->drawn_colours[y * drawn_width + x]);
      }
    }
  }
  return (unsigned long)(c->width * c->height);
}

int main(void)
{
  size_t i;
  unsigned long pixels = 0;
  const size_t count = sizeof pixel_cases / sizeof pixel_cases[0];
  check_palette();
  for (i = 0; i < count; ++i) pixels += check_case(&pixel_cases[i]);
  if (failures != 0) {
    printf("%lu pixels or colours differ\n", failures);
    return EXIT_FAILURE;
  }
  printf("%lu pixels of %lu bitmaps read as the preview draws them\n", pixels, (unsigned long)count);
  return EXIT_SUCCESS;
}
