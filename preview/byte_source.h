#ifndef NORVANE_PREVIEW_BYTE_SOURCE_H_
#define NORVANE_PREVIEW_BYTE_SOURCE_H_

#include <cstdint>
#include <functional>

#include "messages/failure.h"

namespace norvane_preview {

/// Where a bitmap's bytes come from: a file, or bytes already in memory. A
/// front end builds one; the library asks it for the spans it needs, in the
/// order the converter reads them. Failures it gives keep their kind.
struct ByteSource {
  /// Puts up to `count` bytes at `offset` into `into`, `*got` of them (fewer
  /// only at the end of the input).
  std::function<bool(std::uint64_t offset, std::uint64_t count, std::uint8_t* into, std::uint64_t* got,
                     norvane::Failure* failure)>
      read;
  /// The input's length in bytes.
  std::function<bool(std::uint64_t* size, norvane::Failure* failure)> measure;
  /// Makes the `count` bytes at `offset`, which lie inside the input, readable
  /// at `*at` for as long as the source lives: in place when they are in
  /// memory already, else read into memory the source holds.
  std::function<bool(std::uint64_t offset, std::uint64_t count, const std::uint8_t** at, norvane::Failure* failure)> load;
};

/// The input of `size` bytes whose first `held` (all when the same) lie at
/// `bytes`; spans past `held` are not readable. The bytes must outlive it.
ByteSource memory_source(const std::uint8_t* bytes, std::uint64_t held, std::uint64_t size);

}  // namespace norvane_preview

#endif  // NORVANE_PREVIEW_BYTE_SOURCE_H_
