// Prints the name of the writer's loops that norvane chooses on this
// processor (scalar, sse2, ssse3, avx2, neon), for bench/run.sh's report.
#include <cstdio>

#include "header_out/row_kernels.h"

int main() {
  std::printf("%s\n", norvane::row_kernels().name);
  return 0;
}
