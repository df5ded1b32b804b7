#ifndef NORVANE_PREVIEW_COMPOSE_H_
#define NORVANE_PREVIEW_COMPOSE_H_

#include <cstdint>
#include <string>

#include "messages/failure.h"
#include "preview/image.h"

namespace norvane_preview {

/// The picture's pixels in its palette's colours.
bool colour_image(const Picture& picture, Image* image, norvane::Failure* failure);

/// `left` and `right`, of equal heights, next to each other.
bool side_by_side(const Image& left, const Image& right, Image* joined, norvane::Failure* failure);

/// Every pixel of `image` as a `scale`-by-`scale` block.
bool scale_image(const Image& image, std::uint64_t scale, Image* scaled, norvane::Failure* failure);

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_COMPOSE_H_
