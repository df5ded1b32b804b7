#include <stdio.h>

#include <norvane/pixels.h>

#include "sprite.h"

static const unsigned char bytes[] = SPRITE;

/* Each byte put back together from its two pixels as norvane/pixels.h reads
 * them, the array taken as one row: the header's folder comes from the
 * norvane::pixels target or from norvane.mk. */
int main(void) {
  const size_t width = 2 * sizeof bytes;
  size_t i;
  for (i = 0; i < sizeof bytes; ++i) {
    unsigned int high = norvane_code_at(bytes, width, 2 * i, 0, NORVANE_LEFT_HIGH);
    unsigned int low = norvane_code_at(bytes, width, 2 * i + 1, 0, NORVANE_LEFT_HIGH);
    printf("%02X\n", high << 4 | low);
  }
  return 0;
}
