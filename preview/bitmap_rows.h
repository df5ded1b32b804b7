#ifndef NORVANE_PREVIEW_BITMAP_ROWS_H_
#define NORVANE_PREVIEW_BITMAP_ROWS_H_

#include <cstdint>
#include <string>

#include "bitmap/row_layout.h"
#include "messages/failure.h"
#include "preview/header_rows.h"

namespace norvane_preview {

/// The bytes that the converter's header lists for the pixel array `pixels`
/// laid out as `layout`, made by the converter's own row code; `pixels` as
/// the converter's checks passed them.
bool bitmap_rows(const std::uint8_t* pixels, const norvane::RowLayout& layout, HeaderRows* rows,
                 norvane::Failure* failure);

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_BITMAP_ROWS_H_
