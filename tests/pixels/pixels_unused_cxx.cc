// pixels_unused.c built as C++.
#include "pixels_unused.c"
