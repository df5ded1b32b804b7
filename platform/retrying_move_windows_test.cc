#include "platform/replace_file.h"
#include "platform/replace_file_steps.h"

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

// A replacement of `target` with the text "new", as the writer makes one.
FinishResult replace_with_new(const std::string& target) {
  ReplacementFile out;
  if (!begin_replacement(target, &out)) return FinishResult::kMoveRefused;
  std::fputs("new", out.file);
  return finish_replacement(&out);
}

std::size_t entries_in(const norvane_test::TempDir& dir) {
  std::size_t n = 0;
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(dir.file("*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") ++n;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return n;
}

// Through the replacement the writer uses, so that a move that stops
// retrying shows here.
TEST(RetryingMoveTest, TargetHeldForAMomentIsReplacedOnceFree) {
  norvane_test::TempDir dir;
  const std::string target = dir.file("pic.h");
  norvane_test::write_file(target, {'o', 'l', 'd'});
  Hold hold{hold_open(target), 150};
  ASSERT_NE(hold.file, INVALID_HANDLE_VALUE);
  const HANDLE releaser = CreateThread(nullptr, 0, release_later, &hold, 0, nullptr);
  ASSERT_NE(releaser, nullptr);
  EXPECT_EQ(replace_with_new(target), FinishResult::kReplaced);
  WaitForSingleObject(releaser, INFINITE);
  CloseHandle(releaser);
  EXPECT_EQ(norvane_test::read_file(target), "new");
  EXPECT_EQ(entries_in(dir), 1u);
}

TEST(RetryingMoveTest, TargetHeldThroughoutIsLeftAsItWas) {
  norvane_test::TempDir dir;
  const std::string target = dir.file("pic.h");
  norvane_test::write_file(target, {'o', 'l', 'd'});
  const HANDLE held = hold_open(target);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_EQ(replace_with_new(target), FinishResult::kMoveRefused);
  CloseHandle(held);
  EXPECT_EQ(norvane_test::read_file(target), "old");
  EXPECT_EQ(entries_in(dir), 1u);
}

}  // namespace
}  // namespace norvane
