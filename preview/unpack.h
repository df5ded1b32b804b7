#ifndef NORVANE_PREVIEW_UNPACK_H_
#define NORVANE_PREVIEW_UNPACK_H_

#include <string>

#include "messages/failure.h"
#include "preview/header_rows.h"
#include "preview/image.h"

namespace norvane_preview {

/// Splits each listed byte into two pixels, the left one in the high nibble
/// when `high_first`, as a picture in the colour-code palette.
bool unpack_rows(const HeaderRows& rows, bool high_first, Picture* picture, norvane::Failure* failure);

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_UNPACK_H_
