#include <stdio.h>

#include "sprite.h"

static const unsigned char bytes[] = SPRITE;

int main(void) {
  size_t i;
  for (i = 0; i < sizeof bytes; ++i) printf("%02X\n", bytes[i]);
  return 0;
}
