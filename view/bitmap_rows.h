#ifndef NORVANE_VIEW_BITMAP_ROWS_H_
#define NORVANE_VIEW_BITMAP_ROWS_H_

#include <string>

#include "bitmap/bitmap.h"
#include "view/header_parser.h"

namespace norvane_view {

/// The bytes that the converter's header for `bitmap` lists, made by the
/// converter's own row code; `bitmap` as the converter's reader accepted it.
bool bitmap_rows(const norvane::LoadedBitmap& bitmap, ListedRows* rows, std::string* err);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_BITMAP_ROWS_H_
