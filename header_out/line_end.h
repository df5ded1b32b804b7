#ifndef NORVANE_HEADER_OUT_LINE_END_H_
#define NORVANE_HEADER_OUT_LINE_END_H_

namespace norvane {

/// How the header's lines end: LF as norvane writes on Linux, CR LF as
/// norvane.exe writes. The page names them "lf" and "crlf" too.
enum class LineEnd { kLf, kCrLf };

/// The line end that text-mode writing produces on this platform.
#ifdef _WIN32
constexpr LineEnd kNativeLineEnd = LineEnd::kCrLf;
#else
constexpr LineEnd kNativeLineEnd = LineEnd::kLf;
#endif

/// The bytes that end a line: "\n" or "\r\n".
constexpr const char* line_end_text(LineEnd line_end) { return line_end == LineEnd::kCrLf ? "\r\n" : "\n"; }

}  // namespace norvane

#endif  // NORVANE_HEADER_OUT_LINE_END_H_
