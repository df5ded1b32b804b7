#ifndef NORVANE_WRITER_HEADER_TEXT_H_
#define NORVANE_WRITER_HEADER_TEXT_H_

#include <string>

#include "reader/pixel_array.h"
#include "header_out/text_buffer.h"

namespace norvane {

/// Produces the whole header text for `bitmap` under `macro_name`, lines
/// ended with `line_end`, and hands it to `sink`. The bitmap must have passed
/// the reader's checks. False when the sink refused a piece.
bool write_header_text(const std::string& macro_name, const LoadedBitmap& bitmap,
                       const char* line_end, const TextSink& sink);

}  // namespace norvane

#endif  // NORVANE_WRITER_HEADER_TEXT_H_
