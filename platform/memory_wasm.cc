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
//
// The runtime's file system takes a read's length as a signed 32-bit number:
// a buffer of 2 GiB or more could be had but never filled by one read, and
// would fail as an unreadable file. It is memory this build cannot use.
constexpr std::uint64_t kLargestRead = INT32_MAX;

std::uint64_t largest_large_buffer() { return kLargestRead; }

std::uint8_t* allocate_large_buffer(std::uint64_t size) {
  if (size > kLargestRead) return nullptr;
  return static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(size)));
}

void release_large_buffer(std::uint8_t* buffer, std::uint64_t) { std::free(buffer); }

}  // namespace norvane
