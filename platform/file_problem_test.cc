/*
 * Runs create_problem on real files and folders in a temporary directory and compares the reason
 * it finds with the one expected for each path.
 */
#include "platform/file_problem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "tests/temp_dir.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;

// What a failed create is put down to, from what the file system holds.
TEST(CreateProblem, NamesWhatStandsInTheWay) {
  norvane_test::TempDir dir;
  fs::create_directory(dir.path() / "folder");
  std::ofstream(dir.file("plain.bmp")) << "x";
  std::ofstream(dir.file("locked.bmp")) << "x";
  // With no write bit left, access() fails on POSIX and the read-only attribute is set on Windows,
  // so both report the same reason.
  fs::permissions(dir.path() / "locked.bmp", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  struct Case {
    std::string name;
    FileProblem problem;
  };
  // kUnknown is expected where nothing prevents the create: a writable file, or a new name in an
  // existing folder.
  const Case cases[] = {
      {"folder", FileProblem::kIsFolder},
      {"folder/", FileProblem::kIsFolder},
      {"missing/out.bmp", FileProblem::kNoSuchFolder},
      {"plain.bmp/out.bmp", FileProblem::kNoSuchFolder},
      {"plain.bmp", FileProblem::kUnknown},
      {"folder/new.bmp", FileProblem::kUnknown},
      {"locked.bmp", FileProblem::kPermissionDenied},
  };
  for (const Case& c : cases) {
#ifndef _WIN32
    // Root may write anything.
    if (c.problem == FileProblem::kPermissionDenied && geteuid() == 0) continue;
#endif
    EXPECT_EQ(create_problem(dir.file(c.name)), c.problem) << c.name;
  }
  // Write access is given back before the directory goes out of scope, since Windows refuses to
  // delete a read-only file.
  fs::permissions(dir.path() / "locked.bmp", fs::perms::owner_write, fs::perm_options::add);
}

#ifndef _WIN32
TEST(CreateProblem, ADeviceIsNoRegularFile) { EXPECT_EQ(create_problem("/dev/null"), FileProblem::kNotRegularFile); }
#endif

}  // namespace
}  // namespace norvane
