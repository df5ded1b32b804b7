#include "preview/sized_bytes.h"

#include <gtest/gtest.h>

#include <limits>

#include "preview/preview_messages.h"

namespace norvane_preview {
namespace {

// A size that cannot be had is a failure of memory, not a refusal of the
// input: the page offers the command-line tools for it.
TEST(SizedBytes, TellsMemoryThatCannotBeHadByItsKind) {
  std::vector<std::uint8_t> bytes;
  norvane::Failure failure;
  EXPECT_FALSE(resize_bytes(&bytes, std::numeric_limits<std::uint64_t>::max(), &failure));
  EXPECT_EQ(failure.kind, norvane::FailureKind::kNoMemory);
  EXPECT_EQ(failure.text, kNoMemoryForPicture);
  EXPECT_TRUE(bytes.empty());
  ASSERT_TRUE(resize_bytes(&bytes, 5, &failure));
  EXPECT_EQ(bytes.size(), 5u);
}

}  // namespace
}  // namespace norvane_preview
