#ifndef NORVANE_PREVIEW_HEADER_PARSER_H_
#define NORVANE_PREVIEW_HEADER_PARSER_H_

#include <cstdint>
#include <istream>
#include <string>

#include "messages/failure.h"
#include "preview/header_rows.h"

namespace norvane_preview {

/// Parses the header `name` from `in` a line at a time, in exactly the format
/// the converter writes (LF or CR LF line ends); a failure text gives the
/// name, the line number and what was expected there. A line longer than a
/// picture of kMaxPixels at `scale` allows, and rows that add up to more, are
/// refused as soon as they show.
bool parse_header(std::istream& in, const std::string& name, std::uint64_t scale, HeaderRows* rows,
                  norvane::Failure* failure);

/// Parses the header `name` held in `text` as parse_header does.
bool parse_header_text(const std::string& text, const std::string& name, std::uint64_t scale, HeaderRows* rows,
                       norvane::Failure* failure);

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_HEADER_PARSER_H_
