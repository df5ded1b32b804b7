#ifndef NORVANE_VIEW_HEADER_PARSER_H_
#define NORVANE_VIEW_HEADER_PARSER_H_

#include <cstdint>
#include <string>
#include <vector>

namespace norvane_view {

/// The bytes a header's row lines list, top row first, `row_bytes` a row.
struct ListedRows {
  std::uint64_t row_bytes = 0;
  std::uint64_t rows = 0;
  std::vector<std::uint8_t> bytes;
};

/// Parses `text`, the content of the header `name`, in exactly the format the
/// converter writes (LF or CR LF line ends); a failure text gives the name,
/// the line number and what was expected there.
bool parse_header(const std::string& text, const std::string& name, ListedRows* rows, std::string* err);

/// Reads and parses the header file `path`, refusing before reading it a file
/// too long to hold a picture of at most `max_pixels` pixels.
bool read_header(const std::string& path, std::uint64_t max_pixels, ListedRows* rows, std::string* err);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_HEADER_PARSER_H_
