// What the format's rules take from a POSIX host (and WebAssembly, which
// runs the POSIX half): declared beside the rules that use them.

#include "header_out/line_end.h"
#include "header_out/row_kernels.h"
#include "names/bare_file_name.h"

#if defined(__arm__) && defined(__linux__)
#include <sys/auxv.h>
#endif

namespace norvane {

const char* path_separators() { return "/"; }

LineEnd native_line_end() { return LineEnd::kLf; }

bool processor_has_neon() {
#if defined(__arm__) && defined(__linux__)
  constexpr unsigned long kHwcapNeon = 1ul << 12;  // HWCAP_NEON
  return (getauxval(AT_HWCAP) & kHwcapNeon) != 0;
#else
  return false;
#endif
}

}  // namespace norvane
