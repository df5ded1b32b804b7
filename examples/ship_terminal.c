/* Draws examples/ship24.bmp in a terminal that takes 24-bit colour escapes,
 * each pixel two cells wide, from the header norvane made of it at build time
 * (ship24.h, defining SHIP24) through norvane/pixels.h. */
#include <stdio.h>

#include <norvane/pixels.h>

#include "ship24.h"

/* The bitmap's size: a header lists the bytes, not the size they came from. */
#define SHIP_WIDTH 16
#define SHIP_HEIGHT 16

static const unsigned char ship[] = SHIP24;

int main(void)
{
  size_t x, y;
  for (y = 0; y < SHIP_HEIGHT; ++y) {
    for (x = 0; x < SHIP_WIDTH; ++x) {
      /* Made from a 24-bit bitmap: the left pixel of each byte is in the low nibble. */
      unsigned long rgb = norvane_rgb888(norvane_code_at(ship, SHIP_WIDTH, x, y, NORVANE_LEFT_LOW));
      printf("\033[48;2;%lu;%lu;%lum  ", rgb >> 16, (rgb >> 8) & 0xFFu, rgb & 0xFFu);
    }
    printf("\033[0m\n");
  }
  return 0;
}
