#include "platform/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace norvane {

namespace {

// Buffers from this size up are mapped on their own, aligned so that the
// kernel can back them with 2 MiB pages: filling a pixel array of many
// megabytes then costs a few hundred page faults instead of many thousands.
constexpr std::uint64_t kHugePage = 2u << 20;
constexpr std::uint64_t kMappedFrom = 2 * kHugePage;

std::size_t page_size() {
  const long size = sysconf(_SC_PAGESIZE);
  return size > 0 ? static_cast<std::size_t>(size) : 4096;
}

}  // namespace

std::uint8_t* allocate_large_buffer(std::uint64_t size) {
  if (size > static_cast<std::uint64_t>(SIZE_MAX) - kHugePage) return nullptr;
  if (size < kMappedFrom) return new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)];

  const std::size_t mapped = static_cast<std::size_t>(size + kHugePage);
  void* region = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region == MAP_FAILED) return nullptr;
  auto* start = static_cast<std::uint8_t*>(region);
  // The mapping starts on a page, and a huge page is a whole number of pages,
  // so the head is whole pages; the tail starts on the page after the buffer.
  const std::size_t page = page_size();
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(start);
  const std::size_t head = static_cast<std::size_t>((kHugePage - address % kHugePage) % kHugePage);
  const std::size_t kept = (static_cast<std::size_t>(size) + page - 1) / page * page;
  const std::size_t tail = mapped - head - kept;
  if ((head > 0 && munmap(start, head) != 0) || (tail > 0 && munmap(start + head + kept, tail) != 0)) {
    munmap(start, mapped);
    return nullptr;
  }
#ifdef MADV_HUGEPAGE
  madvise(start + head, static_cast<std::size_t>(size), MADV_HUGEPAGE);
#endif
  return start + head;
}

void release_large_buffer(std::uint8_t* buffer, std::uint64_t size) {
  if (buffer == nullptr) return;
  if (size < kMappedFrom) {
    delete[] buffer;
  } else {
    munmap(buffer, static_cast<std::size_t>(size));
  }
}

std::uint64_t largest_large_buffer() { return static_cast<std::uint64_t>(SIZE_MAX) - kHugePage; }

}  // namespace norvane
