#ifndef NORVANE_VIEW_HEADER_PARSER_H_
#define NORVANE_VIEW_HEADER_PARSER_H_

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace norvane_view {

/// The bytes a header's row lines list, top row first, `row_bytes` a row.
struct ListedRows {
  std::uint64_t row_bytes = 0;
  std::uint64_t rows = 0;
  std::vector<std::uint8_t> bytes;
};

/// Parses the header `name` from `in` a line at a time, in exactly the format
/// the converter writes (LF or CR LF line ends); a failure text gives the
/// name, the line number and what was expected there. A line longer than a
/// picture of kMaxPixels at `scale` allows, and rows that add up to more, are
/// refused as soon as they show.
bool parse_header(std::istream& in, const std::string& name, std::uint64_t scale, ListedRows* rows,
                  std::string* err);

/// Opens the header file `path` and parses it as parse_header does.
bool read_header(const std::string& path, std::uint64_t scale, ListedRows* rows, std::string* err);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_HEADER_PARSER_H_
