#ifndef NORVANE_PLATFORM_MEMORY_H_
#define NORVANE_PLATFORM_MEMORY_H_

#include <cstdint>

namespace norvane {

/// Allocates `size` (> 0) bytes for one large buffer without throwing;
/// returns null when the memory cannot be had.
std::uint8_t* allocate_large_buffer(std::uint64_t size);

/// The largest buffer allocate_large_buffer may return and a read may fill
/// here; larger sizes always fail.
std::uint64_t largest_large_buffer();

/// Releases a buffer that allocate_large_buffer returned for `size` bytes.
void release_large_buffer(std::uint8_t* buffer, std::uint64_t size);

}  // namespace norvane

#endif  // NORVANE_PLATFORM_MEMORY_H_
