#ifndef NORVANE_TESTS_PNG_DECODER_H_
#define NORVANE_TESTS_PNG_DECODER_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "preview/image.h"

namespace norvane_view {

/// Decodes the PNG file `path` into RGB; false when it is not a readable PNG.
bool decode_png(const std::string& path, norvane_preview::Image* image);

/// Decodes the `size` bytes of a PNG at `data` into RGB; false when they are not a readable PNG.
bool decode_png_data(const std::uint8_t* data, std::size_t size, norvane_preview::Image* image);

/// The colour of pixel (`x`, `y`) of `image`.
norvane::Rgb pixel_at(const norvane_preview::Image& image, std::uint64_t x, std::uint64_t y);

}  // namespace norvane_view

#endif  // NORVANE_TESTS_PNG_DECODER_H_
