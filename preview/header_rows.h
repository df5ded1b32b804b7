#ifndef NORVANE_PREVIEW_HEADER_ROWS_H_
#define NORVANE_PREVIEW_HEADER_ROWS_H_

#include <cstdint>
#include <string>
#include <vector>

namespace norvane_preview {

/// A header's macro and the bytes its row lines list, top row first, `row_bytes` a row.
struct HeaderRows {
  std::string macro_name;  ///< The NAME of the opening line "#define NAME { \".
  std::uint64_t row_bytes = 0;
  std::uint64_t rows = 0;
  std::vector<std::uint8_t> bytes;
};

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_HEADER_ROWS_H_
