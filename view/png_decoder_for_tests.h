#ifndef NORVANE_VIEW_PNG_DECODER_FOR_TESTS_H_
#define NORVANE_VIEW_PNG_DECODER_FOR_TESTS_H_

#include <string>

#include "view/picture.h"

namespace norvane_view {

/// Decodes the PNG file `path` into RGB; false when it is not a readable PNG.
bool decode_png(const std::string& path, Image* image);

/// The colour of pixel (`x`, `y`) of `image`.
Rgb pixel_at(const Image& image, std::uint64_t x, std::uint64_t y);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_PNG_DECODER_FOR_TESTS_H_
