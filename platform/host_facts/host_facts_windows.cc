// The host facts (platform/host_facts.h) of a Windows host.

#include "platform/host_facts/host_facts.h"

namespace norvane {

// A drive's colon ends a path's folder part too ("C:name").
const char* path_separators() { return "/\\:"; }

// What text-mode writing produces here.
bool lines_end_in_crlf() { return true; }

// Only 32-bit ARM asks, and no Windows build is made for it.
bool processor_has_neon() { return false; }

}  // namespace norvane
