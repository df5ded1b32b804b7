#include "preview/sized_bytes.h"

#include <exception>

#include "preview/preview_messages.h"

namespace norvane_preview {

bool resize_bytes(std::vector<std::uint8_t>* bytes, std::uint64_t size, norvane::Failure* failure) {
  if (size <= bytes->max_size()) {
    // A vector reports a failed allocation only by throwing.
    try {
      bytes->resize(static_cast<std::size_t>(size));
      return true;
    } catch (const std::exception&) {
    }
  }
  *failure = norvane::Failure{norvane::FailureKind::kNoMemory, kNoMemoryForPicture};
  return false;
}

}  // namespace norvane_preview
