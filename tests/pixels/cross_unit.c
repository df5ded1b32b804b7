/* A firmware unit built by make's own rule with norvane.mk's CPPFLAGS: its C
 * library's headers must be the cross compiler's, not the host's. */
#include <stdint.h>
#ifdef WITH_PIXELS
#include <norvane/pixels.h>
#endif

uint16_t cross_colour(void);

uint16_t cross_colour(void)
{
#ifdef WITH_PIXELS
  return (uint16_t)norvane_rgb565(12);
#else
  return UINT16_C(0xF800);
#endif
}
