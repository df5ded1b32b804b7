/*
 * Large buffers come from the ordinary heap through new[], which yields null on failure, and
 * return through delete[], which needs no size.
 */
#include "platform/memory.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace norvane {

std::uint8_t* allocate_large_buffer(std::uint64_t size) {
  if (size > static_cast<std::uint64_t>(SIZE_MAX)) return nullptr;
  return new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)];
}

void release_large_buffer(std::uint8_t* buffer, std::uint64_t) { delete[] buffer; }

std::uint64_t largest_large_buffer() { return static_cast<std::uint64_t>(SIZE_MAX); }

}  // namespace norvane
