/*
 * Builds the refusal wording that carries a picture's measurements, so that each front end words
 * such a refusal alike.
 */
#include "picture/picture_messages.h"

#include "picture/decode.h"

namespace norvane_picture {

std::string size_cap_text(std::uint64_t max_pixels) {
  // The parenthesis is fixed text and must change together with kMaxPicturePixels; a cap of 100
  // gives just "the size cap of 100 pixels".
  return "the size cap of " + std::to_string(max_pixels) + " pixels" +
         (max_pixels == kMaxPicturePixels ? " (8192 by 8192)" : "");
}

std::string too_large_text(std::uint64_t width, std::uint64_t height, std::uint64_t max_pixels) {
  return std::to_string(width) + " by " + std::to_string(height) + " pixels, over " + size_cap_text(max_pixels);
}

std::string empty_picture_text(std::uint64_t width, std::uint64_t height) {
  return "an empty picture: " + std::to_string(width) + " by " + std::to_string(height) + " pixels";
}

}  // namespace norvane_picture
