#ifndef NORVANE_PREVIEW_COMPOSE_H_
#define NORVANE_PREVIEW_COMPOSE_H_

#include <cstdint>
#include <string>

#include "preview/image.h"

namespace norvane_preview {

/// The picture's pixels in its palette's colours.
bool colour_image(const Picture& picture, Image* image, std::string* err);

/// `left` and `right`, of equal heights, next to each other.
bool side_by_side(const Image& left, const Image& right, Image* joined, std::string* err);

/// Every pixel of `image` as a `scale`-by-`scale` block.
bool scale_image(const Image& image, std::uint64_t scale, Image* scaled, std::string* err);

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_COMPOSE_H_
