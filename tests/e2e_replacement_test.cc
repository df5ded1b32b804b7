// Replacing a header: an old one, one named like the input, one that may
// not be written, one that a folder holds the name of, and concurrent runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/bmp_builder.h"
#include "tests/e2e_fixture.h"

namespace norvane_test {
namespace {

TEST_F(EndToEnd, InputNamedLikeItsOutputIsReadFirstThenReplaced) {
  put("pic.h", small_4bit());
  expect_outcome(run({"pic.h"}), "Done.", 0);
  EXPECT_EQ(content("pic.h"), small_4bit_header("PIC"));
  EXPECT_EQ(files(), std::set<std::string>{"pic.h"});
}

TEST_F(EndToEnd, ExistingHeaderIsReplaced) {
  put("pic.bmp", small_4bit());
  put("pic.h", Bytes(5000, 'x'));
  expect_outcome(run({"pic.bmp"}), "Done.", 0);
  EXPECT_EQ(content("pic.h"), small_4bit_header("PIC"));
  EXPECT_EQ(files(), (std::set<std::string>{"pic.bmp", "pic.h"}));
}

TEST_F(EndToEnd, OutputNameTakenByAFolderCannotBeCreated) {
  put("pic.bmp", small_4bit());
  fs::create_directory(dir_.path() / "pic.h");
  expect_outcome(run({"pic.bmp"}), "Cannot create pic.h!", 1);
  EXPECT_EQ(files(), (std::set<std::string>{"pic.bmp", "pic.h"}));
}

TEST_F(EndToEnd, ReadOnlyHeaderIsNotReplaced) {
  // As root every file is writable on POSIX, so the run drops to an ordinary
  // user there; under Wine the read-only attribute decides for every user.
  fs::permissions(dir_.path(), fs::perms::all);
  put("pic.bmp", small_4bit());
  put("pic.h", {'o', 'l', 'd'});
  fs::permissions(dir_.file("pic.h"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ChildSetup setup;
  setup.as_unprivileged_user = !windows_build();
  expect_outcome(run({"pic.bmp"}, setup), "Cannot create pic.h!", 1);
  EXPECT_EQ(content("pic.h"), "old");
  EXPECT_EQ(files(), (std::set<std::string>{"pic.bmp", "pic.h"}));
}

TEST_F(EndToEnd, ConcurrentRunsOnOneHeaderLeaveOneWholeText) {
  // Both inputs give pic.h, with different rows. On Windows a move over a
  // header that another run is moving over fails for a moment.
  put("pic.bmp", small_4bit());
  put("pic.alt.bmp", make_bmp(8, 2, 4, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}, 16));
  const std::string alt_header =
      native("#define PIC { \\\n0x05, 0x06, 0x07, 0x08, \\\n0x01, 0x02, 0x03, 0x04, \\\n}\n");
  std::vector<ProcessResult> results(16);
  std::vector<std::thread> runs;
  for (std::size_t i = 0; i < results.size(); ++i) {
    runs.emplace_back([this, &results, i] { results[i] = run({i % 2 == 0 ? "pic.bmp" : "pic.alt.bmp"}); });
  }
  for (std::thread& t : runs) t.join();
  for (const ProcessResult& result : results) expect_outcome(result, "Done.", 0);
  const std::string header = content("pic.h");
  EXPECT_TRUE(header == small_4bit_header("PIC") || header == alt_header) << header;
  EXPECT_EQ(files(), (std::set<std::string>{"pic.alt.bmp", "pic.bmp", "pic.h"}));
}

}  // namespace
}  // namespace norvane_test
