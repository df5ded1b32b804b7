/*
 * Replaces the global operator new and delete with versions that keep a running total of held
 * bytes and its highest value. Each block carries its size in front of it, so every delete can
 * subtract exactly what its new added. Under a sanitizer the replacements are left out, the totals
 * stay at zero, and allocations_counted() tells a test so.
 */
#include "picture/allocation_count.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define NORVANE_SANITIZED_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define NORVANE_SANITIZED_ALLOCATOR 1
#endif

namespace {

std::atomic<long long> g_held{0};
std::atomic<long long> g_peak{0};
std::atomic<long long> g_start{0};

}  // namespace

namespace norvane_picture_test {

#ifdef NORVANE_SANITIZED_ALLOCATOR
bool allocations_counted() { return false; }
#else
bool allocations_counted() { return true; }
#endif

// The peak starts level with the held bytes: if 100 are held now and the total climbs to 160 and
// falls to 120, peak_since_restart() gives 60.
void restart_peak() {
  g_start = g_held.load();
  g_peak = g_start.load();
}

long long peak_since_restart() { return g_peak.load() - g_start.load(); }

}  // namespace norvane_picture_test

#ifndef NORVANE_SANITIZED_ALLOCATOR
namespace {

// Each block's size before it, in a header that keeps malloc's alignment.
constexpr std::size_t kHeader = 16;

void* counted_new(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) return nullptr;
  *static_cast<std::size_t*>(block) = size;
  const long long held = g_held += static_cast<long long>(size);
  long long peak = g_peak.load();
  // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
  // has stored one at least as high.
  while (held > peak && !g_peak.compare_exchange_weak(peak, held)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void counted_delete(void* p) {
  if (p == nullptr) return;
  // Steps back to the address malloc gave, which is where the size lies and the only one free()
  // accepts.
  void* block = static_cast<char*>(p) - kHeader;
  g_held -= static_cast<long long>(*static_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = counted_new(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted_new(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted_new(size); }
void operator delete(void* p) noexcept { counted_delete(p); }
void operator delete[](void* p) noexcept { counted_delete(p); }
// The size passed in is not needed, as the block's header has it.
void operator delete(void* p, std::size_t) noexcept { counted_delete(p); }
void operator delete[](void* p, std::size_t) noexcept { counted_delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { counted_delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { counted_delete(p); }
#endif
