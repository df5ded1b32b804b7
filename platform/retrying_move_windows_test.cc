#include "platform/retrying_move.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "tests/bmp_builder.h"
#include "tests/temp_dir.h"

namespace norvane {
namespace {

struct Hold {
  HANDLE file;
  DWORD release_after_ms;
};

DWORD WINAPI release_later(void* parameter) {
  const Hold* hold = static_cast<const Hold*>(parameter);
  Sleep(hold->release_after_ms);
  CloseHandle(hold->file);
  return 0;
}

// Opens `path` as a scanner would: reading, and sharing neither writes nor
// deletes, so that nothing may take its name while it is open.
HANDLE hold_open(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}

TEST(RetryingMoveTest, TargetHeldForAMomentIsReplacedOnceFree) {
  norvane_test::TempDir dir;
  const std::string target = dir.file("pic.h"), temp = dir.file(".pic.h.tmp");
  norvane_test::write_file(target, {'o', 'l', 'd'});
  norvane_test::write_file(temp, {'n', 'e', 'w'});
  Hold hold{hold_open(target), 150};
  ASSERT_NE(hold.file, INVALID_HANDLE_VALUE);
  const HANDLE releaser = CreateThread(nullptr, 0, release_later, &hold, 0, nullptr);
  ASSERT_NE(releaser, nullptr);
  EXPECT_TRUE(move_over_retrying(temp, target));
  WaitForSingleObject(releaser, INFINITE);
  CloseHandle(releaser);
  EXPECT_EQ(norvane_test::read_file(target), "new");
  EXPECT_EQ(GetFileAttributesA(temp.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(RetryingMoveTest, TargetHeldThroughoutIsLeftAsItWas) {
  norvane_test::TempDir dir;
  const std::string target = dir.file("pic.h"), temp = dir.file(".pic.h.tmp");
  norvane_test::write_file(target, {'o', 'l', 'd'});
  norvane_test::write_file(temp, {'n', 'e', 'w'});
  const HANDLE held = hold_open(target);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(move_over_retrying(temp, target));
  CloseHandle(held);
  EXPECT_EQ(norvane_test::read_file(target), "old");
  EXPECT_EQ(norvane_test::read_file(temp), "new");
}

}  // namespace
}  // namespace norvane
