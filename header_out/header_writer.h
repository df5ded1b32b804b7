#ifndef NORVANE_HEADER_OUT_HEADER_WRITER_H_
#define NORVANE_HEADER_OUT_HEADER_WRITER_H_

#include <string>

#include "bitmap/pixel_array.h"

namespace norvane {

/// The line end that text-mode writing produces on this platform.
#ifdef _WIN32
constexpr char kNativeLineEnd[] = "\r\n";
#else
constexpr char kNativeLineEnd[] = "\n";
#endif

/// Writes the header file `file_name` with the platform's line ends. Replaces
/// an existing file only once the new one is complete; on failure returns
/// false with the message to print in `*err`.
bool write_header_file(const std::string& file_name, const std::string& macro_name,
                       const LoadedBitmap& bitmap, std::string* err);

/// The same with every line ended by `line_end` ("\n" or "\r\n"), so that
/// one build can give the bytes that another platform's build writes.
bool write_header_file(const std::string& file_name, const std::string& macro_name,
                       const LoadedBitmap& bitmap, const char* line_end, std::string* err);

}  // namespace norvane

#endif  // NORVANE_HEADER_OUT_HEADER_WRITER_H_
