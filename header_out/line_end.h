#ifndef NORVANE_HEADER_OUT_LINE_END_H_
#define NORVANE_HEADER_OUT_LINE_END_H_

#include "platform/host_facts/host_facts.h"

namespace norvane {

/// How the header's lines end: LF as norvane writes on Linux, CR LF as
/// norvane.exe writes. The page names them "lf" and "crlf" too.
enum class LineEnd { kLf, kCrLf };

/// The line end that text-mode writing produces on this host: CR LF on
/// Windows, else LF.
inline LineEnd native_line_end() { return lines_end_in_crlf() ? LineEnd::kCrLf : LineEnd::kLf; }

/// The bytes that end a line: "\n" or "\r\n".
constexpr const char* line_end_text(LineEnd line_end) { return line_end == LineEnd::kCrLf ? "\r\n" : "\n"; }

}  // namespace norvane

#endif  // NORVANE_HEADER_OUT_LINE_END_H_
