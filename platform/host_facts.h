#ifndef NORVANE_PLATFORM_HOST_FACTS_H_
#define NORVANE_PLATFORM_HOST_FACTS_H_

// The facts of the host that the format's rules take, in plain types, so
// that this half of the platform stands below the format
// (norvane_host_facts). The path separators are declared beside
// bare_file_name, which alone uses them.

namespace norvane {

/// Whether text-mode writing ends a line with CR LF here (Windows), not LF.
bool lines_end_in_crlf();

/// Whether this processor runs NEON code; asked on 32-bit ARM only, where a
/// build may run on processors without it.
bool processor_has_neon();

}  // namespace norvane

#endif  // NORVANE_PLATFORM_HOST_FACTS_H_
