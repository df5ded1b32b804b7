#ifndef NORVANE_WRITER_HEADER_WRITER_H_
#define NORVANE_WRITER_HEADER_WRITER_H_

#include <string>

#include "reader/pixel_array.h"
#include "header_out/line_end.h"

namespace norvane {

/// Writes the header file `file_name` with the platform's line ends. Replaces
/// an existing file only once the new one is complete; on failure returns
/// false with the message to print in `*err`.
bool write_header_file(const std::string& file_name, const std::string& macro_name,
                       const LoadedBitmap& bitmap, std::string* err);

/// The same with every line ended by `line_end`, so that one build can give
/// the bytes that another platform's build writes.
bool write_header_file(const std::string& file_name, const std::string& macro_name,
                       const LoadedBitmap& bitmap, LineEnd line_end, std::string* err);

}  // namespace norvane

#endif  // NORVANE_WRITER_HEADER_WRITER_H_
