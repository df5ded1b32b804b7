// What the format's rules take from a Windows host: declared beside the
// rules that use them.

#include "header_out/line_end.h"
#include "header_out/row_kernels.h"
#include "names/bare_file_name.h"

namespace norvane {

// A drive's colon ends a path's folder part too ("C:name").
const char* path_separators() { return "/\\:"; }

// What text-mode writing produces here.
LineEnd native_line_end() { return LineEnd::kCrLf; }

// Only 32-bit ARM asks, and no Windows build is made for it.
bool processor_has_neon() { return false; }

}  // namespace norvane
