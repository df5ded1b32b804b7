#ifndef NORVANE_PREVIEW_SIZE_CAP_H_
#define NORVANE_PREVIEW_SIZE_CAP_H_

#include <cstdint>
#include <string>

#include "messages/failure.h"

namespace norvane_preview {

/// The most pixels a drawing may have, after scaling.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 28;

/// False with a text naming `name` when a picture `width` by `height` needs
/// more than kMaxPixels as `scale`-by-`scale` blocks; no product wraps.
bool check_not_too_large(const std::string& name, std::uint64_t width, std::uint64_t height,
                         std::uint64_t scale, norvane::Failure* failure);

/// False with a text naming `name` when a picture `width` by `height` is empty.
bool check_not_empty(const std::string& name, std::uint64_t width, std::uint64_t height, norvane::Failure* failure);

/// False with a text naming `name` when the picture is empty, or else too large.
bool check_picture_size(const std::string& name, std::uint64_t width, std::uint64_t height, std::uint64_t scale,
                        norvane::Failure* failure);

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_SIZE_CAP_H_
