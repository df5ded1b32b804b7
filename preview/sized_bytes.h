#ifndef NORVANE_PREVIEW_SIZED_BYTES_H_
#define NORVANE_PREVIEW_SIZED_BYTES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "messages/failure.h"

namespace norvane_preview {

/// Sizes `*bytes` to `size`; false with a text when the memory cannot be had.
/// The one place where the library turns a failed allocation into a text.
bool resize_bytes(std::vector<std::uint8_t>* bytes, std::uint64_t size, norvane::Failure* failure);

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_SIZED_BYTES_H_
