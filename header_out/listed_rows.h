#ifndef NORVANE_HEADER_OUT_LISTED_ROWS_H_
#define NORVANE_HEADER_OUT_LISTED_ROWS_H_

#include <cstddef>
#include <cstdint>
#include <functional>

#include "bitmap/row_layout.h"

namespace norvane {

/// The start of the stored row in the pixel array `pixels` that the header
/// lists on row line `line` (0 is the top of the picture), whichever way the
/// array stores its rows.
const std::uint8_t* stored_row_for_line(const std::uint8_t* pixels, const RowLayout& layout, std::uint64_t line);

/// The most bytes list_row hands on at once for a 24-bit row.
constexpr std::size_t kListedPieceBytes = 4096;

/// Takes the next `count` bytes of a row line; false to stop.
using ListedBytesSink = std::function<bool(const std::uint8_t* bytes, std::size_t count)>;

/// Hands the layout.listed_bytes bytes that row line `line` of `pixels`
/// lists to `take`, in order and never an empty piece: a 4-bit row in one
/// piece straight from the pixel array, a 24-bit row reduced and packed at
/// most kListedPieceBytes at a time, so that a row of any width needs only
/// that much room. `pixels` has passed the reader's checks. False as soon as
/// `take` is.
bool list_row(const std::uint8_t* pixels, const RowLayout& layout, std::uint64_t line, const ListedBytesSink& take);

}  // namespace norvane

#endif  // NORVANE_HEADER_OUT_LISTED_ROWS_H_
