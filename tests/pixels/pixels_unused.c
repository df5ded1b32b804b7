/* A second translation unit that includes norvane/pixels.h and uses none of
 * it: built with every warning an error beside pixels_test.c, it shows that
 * the header warns of nothing left unused and defines nothing that two
 * translation units of one program would both hold. */
#include <norvane/pixels.h>
