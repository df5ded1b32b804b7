#ifndef NORVANE_PLATFORM_HOST_FACTS_HOST_FACTS_H_
#define NORVANE_PLATFORM_HOST_FACTS_HOST_FACTS_H_

// The facts of the host that the format's rules take, in plain types, so
// that this half of the platform stands below the format
// (norvane_host_facts) and includes nothing of it.

namespace norvane {

/// The characters that end a path's folder part here: "/", or on Windows
/// "/", "\" and ":".
const char* path_separators();

/// Whether text-mode writing ends a line with CR LF here (Windows), not LF.
bool lines_end_in_crlf();

/// Whether this processor runs NEON code; asked on 32-bit ARM only, where a
/// build may run on processors without it.
bool processor_has_neon();

}  // namespace norvane

#endif  // NORVANE_PLATFORM_HOST_FACTS_HOST_FACTS_H_
