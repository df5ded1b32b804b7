/*
 * Checks file_length on a file whose length does not fit in 32 bits.
 */
#include "platform/input_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/temp_dir.h"

namespace norvane {
namespace {

TEST(FileLengthTest, MeasuresBeyondFourGibibytes) {
  norvane_test::TempDir dir;
  const std::string path = dir.file("sparse.bin");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // 4294967313 bytes: cut to 32 bits this would read as 17, so a truncated measurement cannot
  // pass.
  const std::uint64_t length = (1ULL << 32) + 17;
  // A sparse file: no disk space is used.
  ASSERT_EQ(ftruncate(fileno(f), static_cast<off_t>(length)), 0);
  std::uint64_t measured = 0;
  EXPECT_TRUE(file_length(f, &measured));
  EXPECT_EQ(measured, length);
  std::fclose(f);
}

}  // namespace
}  // namespace norvane
