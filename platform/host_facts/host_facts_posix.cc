// The host facts (platform/host_facts.h) of a POSIX host, and of
// WebAssembly, which runs the POSIX half.

#include "platform/host_facts/host_facts.h"

#if defined(__arm__) && defined(__linux__)
#include <sys/auxv.h>
#endif

namespace norvane {

const char* path_separators() { return "/"; }

bool lines_end_in_crlf() { return false; }

bool processor_has_neon() {
#if defined(__arm__) && defined(__linux__)
  constexpr unsigned long kHwcapNeon = 1ul << 12;  // HWCAP_NEON
  return (getauxval(AT_HWCAP) & kHwcapNeon) != 0;
#else
  return false;
#endif
}

}  // namespace norvane
