/*
 * Gets pixel buffers from the platform layer and returns them with their size, which the deleter
 * carries.
 */
#include "reader/pixel_array.h"

#include "platform/memory.h"

namespace norvane {

void PixelRelease::operator()(std::uint8_t* data) const { release_large_buffer(data, size); }

bool allocate_pixel_array(std::uint64_t size, PixelArray* pixels) {
  // Releases any earlier array first, so a failure leaves `*pixels` empty.
  pixels->data = std::unique_ptr<std::uint8_t[], PixelRelease>();
  if (size == 0) return true;
  std::uint8_t* data = allocate_large_buffer(size);
  if (data == nullptr) return false;
  pixels->data = std::unique_ptr<std::uint8_t[], PixelRelease>(data, PixelRelease{size});
  return true;
}

}  // namespace norvane
