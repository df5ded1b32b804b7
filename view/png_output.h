#ifndef NORVANE_VIEW_PNG_OUTPUT_H_
#define NORVANE_VIEW_PNG_OUTPUT_H_

#include <cstdint>
#include <string>
#include <vector>

#include "preview/image.h"

namespace norvane_view {

/// Encodes `image`, of at most 2^28 pixels, as an RGB PNG into `*png`, every
/// row with the "up" filter; false when the memory cannot be had.
bool encode_png(const norvane_preview::Image& image, std::vector<std::uint8_t>* png);

/// Encodes `image` as an RGB PNG in memory, writes it to a temporary file
/// beside `path` and moves it over `path`; a failure leaves no file behind,
/// except where the folder refuses new files and `path` is rewritten in place.
/// A `path` of "-" is standard output, written in binary.
bool write_png(const std::string& path, const norvane_preview::Image& image, std::string* err);

}  // namespace norvane_view

#endif  // NORVANE_VIEW_PNG_OUTPUT_H_
