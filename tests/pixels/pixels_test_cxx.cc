// pixels_test.c built as C++.
#include "pixels_test.c"
