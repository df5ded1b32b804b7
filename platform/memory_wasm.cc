#include "platform/memory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace norvane {

// WebAssembly has one linear memory that only grows: a mapping cannot be
// trimmed in part and there are no huge pages to align to, so a large buffer
// is a plain allocation. It is malloc, not new (std::nothrow): without C++
// exceptions the runtime's nothrow new aborts the module when memory runs out,
// where malloc returns null.

std::uint8_t* allocate_large_buffer(std::uint64_t size) {
  if (size > static_cast<std::uint64_t>(SIZE_MAX)) return nullptr;
  return static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(size)));
}

void release_large_buffer(std::uint8_t* buffer, std::uint64_t) { std::free(buffer); }

}  // namespace norvane
