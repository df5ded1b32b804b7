/*
 * Checks that a buffer large enough to be mapped, here above 4 MiB, can be written at both ends,
 * that the page after it is unmapped, and that release unmaps its first page.
 */
#include "platform/memory.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace norvane {
namespace {

bool is_mapped(std::uintptr_t address, std::size_t page) {
  // For a page-aligned address, mincore fails with ENOMEM when the page is unmapped. errno is read
  // only after a failure, so a stale value cannot matter.
  unsigned char resident = 0;
  return mincore(reinterpret_cast<void*>(address), page, &resident) == 0 || errno != ENOMEM;
}

TEST(LargeBufferTest, NothingStaysMappedPastTheBuffer) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Sizes that end inside a page, on a page and a byte past one.
  for (std::uint64_t size : {(4ull << 20) + 1, 5ull << 20, (6ull << 20) + page - 1}) {
    std::uint8_t* buffer = allocate_large_buffer(size);
    ASSERT_NE(buffer, nullptr) << size;
    buffer[0] = 1;
    buffer[size - 1] = 2;
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(buffer) + size;
    const std::uintptr_t next_page = (end + page - 1) / page * page;
    EXPECT_TRUE(is_mapped(next_page - page, page)) << size;
    EXPECT_FALSE(is_mapped(next_page, page)) << size;
    release_large_buffer(buffer, size);
    EXPECT_FALSE(is_mapped(reinterpret_cast<std::uintptr_t>(buffer), page)) << size;
  }
}

}  // namespace
}  // namespace norvane
