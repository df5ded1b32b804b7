/*
 * Builds a ByteSource over a buffer the caller keeps: read copies out of it, load points into it,
 * and measure reports the stated size, which may exceed the bytes held.
 */
#include "preview/byte_source.h"

#include <algorithm>
#include <cstring>

#include "preview/preview_messages.h"

namespace norvane_preview {

ByteSource memory_source(const std::uint8_t* bytes, std::uint64_t held, std::uint64_t size) {
  ByteSource source;
  // A short read still succeeds: with 100 bytes held, asking for 54 at offset 80 gives 20, and at
  // offset 100 gives 0.
  source.read = [bytes, held](std::uint64_t offset, std::uint64_t count, std::uint8_t* into, std::uint64_t* got,
                              norvane::Failure*) {
    *got = offset < held ? std::min(count, held - offset) : 0;
    if (*got > 0) std::memcpy(into, bytes + offset, static_cast<std::size_t>(*got));
    return true;
  };
  source.measure = [size](std::uint64_t* length, norvane::Failure*) {
    *length = size;
    return true;
  };
  source.load = [bytes, held](std::uint64_t offset, std::uint64_t count, const std::uint8_t** at,
                              norvane::Failure* failure) {
    // The library loads only what its checks placed inside the input.
    if (offset > held || count > held - offset) {
      *failure = norvane::Failure{norvane::FailureKind::kCannotRead, kSpanPastBytes};
      return false;
    }
    *at = bytes + offset;
    return true;
  };
  return source;
}

}  // namespace norvane_preview
