/* norvane/pixels.h's functions as a Cortex-M0 program would call them, each
 * behind an external one so that it is compiled; built without inlining, each
 * keeps a symbol of its own whose size is its code. */
#include <norvane/pixels.h>

unsigned int m0_code_at(const unsigned char *pixels, size_t width, size_t x, size_t y, unsigned int order);
unsigned long m0_rgb888(unsigned int code);
unsigned int m0_rgb565(unsigned int code);

unsigned int m0_code_at(const unsigned char *pixels, size_t width, size_t x, size_t y, unsigned int order)
{
  return norvane_code_at(pixels, width, x, y, order);
}

unsigned long m0_rgb888(unsigned int code) { return norvane_rgb888(code); }

unsigned int m0_rgb565(unsigned int code) { return norvane_rgb565(code); }
