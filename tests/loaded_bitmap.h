#ifndef NORVANE_TESTS_LOADED_BITMAP_H_
#define NORVANE_TESTS_LOADED_BITMAP_H_

#include <cstdint>
#include <vector>

#include "reader/pixel_array.h"

namespace norvane_test {

/// A bitmap as the reader would hand it on, holding `pixels` as stored.
norvane::LoadedBitmap bitmap_of(std::int32_t width, std::int32_t height, std::uint16_t bits,
                                const std::vector<std::uint8_t>& pixels);

}  // namespace norvane_test

#endif  // NORVANE_TESTS_LOADED_BITMAP_H_
