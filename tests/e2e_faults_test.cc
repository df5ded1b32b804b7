// Faults from outside: failed writes, interrupts, locked and shared folders,
// memory and unreadable inputs.

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "tests/bmp_builder.h"
#include "tests/e2e_fixture.h"

namespace norvane_test {
namespace {

// The faults below need POSIX resource limits in the child, so they run
// against a POSIX build only, natively or under an emulator.
class EndToEndFaults : public EndToEnd {
 protected:
  void SetUp() override {
    if (!runner().empty()) GTEST_SKIP() << "resource limits do not reach through the runner";
  }
};

TEST_F(EndToEndFaults, WriteFailureAtAnySizeKeepsTheOldHeaderWhole) {
  put("pic.bmp", make_bmp(64, 64, 4, make_pixels(64, 64, 4, [](std::size_t r, std::size_t i) {
                            return static_cast<std::uint8_t>(r ^ i);
                          })));
  expect_outcome(run({"pic.bmp"}), "Done.", 0);
  const std::string header = content("pic.h");
  const std::int64_t size = static_cast<std::int64_t>(header.size());
  put("pic.h", {'o', 'l', 'd'});
  for (std::int64_t limit : {std::int64_t{0}, std::int64_t{1}, size / 2, size - 1}) {
    // With SIGXFSZ ignored by the caller, and left to end the process.
    for (bool ignored : {true, false}) {
      ChildSetup setup;
      setup.file_size_limit = limit;
      setup.ignore_file_size_signal = ignored;
      expect_outcome(run({"pic.bmp"}, setup), "Cannot write pic.h!", 1);
      EXPECT_EQ(content("pic.h"), "old") << "limit " << limit;
      EXPECT_EQ(files(), (std::set<std::string>{"pic.bmp", "pic.h"})) << "limit " << limit;
    }
  }
  ChildSetup exact;
  exact.file_size_limit = size;
  expect_outcome(run({"pic.bmp"}, exact), "Done.", 0);
  EXPECT_EQ(content("pic.h"), header);
}

TEST_F(EndToEndFaults, InterruptedRunLeavesOnlyTheOldHeader) {
  // 32 MiB of 4-bit pixels give some 190 MiB of text: long enough to catch
  // the run while it writes.
  write_sparse_bmp(dir_.file("big.bmp"), 8192, 8192, 4);
  put("big.h", {'o', 'l', 'd'});
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    const RunningProcess child = start_process(dir_.path().string(), command_line(executable(), {"big.bmp"}));
    // Signalled once its temporary file exists.
    bool writing = false;
    for (int wait = 0; wait < 20000 && !writing; ++wait) {
      writing = files().size() > 2;
      if (!writing) usleep(100);
    }
    kill(child.pid, signal_number);
    const ProcessResult result = finish_process(child);
    EXPECT_TRUE(writing) << "signal " << signal_number;
    EXPECT_EQ(result.signal, signal_number);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(content("big.h"), "old") << "signal " << signal_number;
    EXPECT_EQ(files(), (std::set<std::string>{"big.bmp", "big.h"})) << "signal " << signal_number;
  }
}

TEST_F(EndToEndFaults, LockedFolderLetsAWritableHeaderBeRewrittenInPlace) {
  // A folder that takes no new files from the user who runs the conversion.
  fs::permissions(dir_.path(), fs::perms::all);
  fs::create_directory(dir_.path() / "locked");
  put("locked/pic.bmp", small_4bit());
  // Longer than the new text, so that a rewrite that does not empty it shows.
  put("locked/pic.h", Bytes(5000, 'x'));
  put("locked/ro.bmp", small_4bit());
  put("locked/ro.h", {'o', 'l', 'd'});
  fs::permissions(dir_.file("locked/pic.h"), fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec &
                                                 ~fs::perms::others_exec);
  fs::permissions(dir_.file("locked/ro.h"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir_.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  ChildSetup setup;
  setup.as_unprivileged_user = true;
  expect_outcome(run({"locked/pic.bmp"}, setup), "Done.", 0);
  EXPECT_EQ(content("locked/pic.h"), small_4bit_header("LOCKED/PIC"));
  expect_outcome(run({"locked/ro.bmp"}, setup), "Cannot create locked/ro.h!", 1);
  EXPECT_EQ(content("locked/ro.h"), "old");
  fs::permissions(dir_.path() / "locked", fs::perms::all);
  EXPECT_EQ(files(), (std::set<std::string>{"locked", "locked/pic.bmp", "locked/pic.h", "locked/ro.bmp",
                                            "locked/ro.h"}));
}

TEST_F(EndToEndFaults, SharedStickyFolderLetsAnotherUsersHeaderBeRewritten) {
  // Anyone may add files to a sticky folder, but only a file's owner may
  // rename over it; this header belongs to another user and may be written.
  const struct passwd* other = getpwnam("daemon");
  if (geteuid() != 0 || other == nullptr) GTEST_SKIP() << "needs root and a user named daemon";
  fs::permissions(dir_.path(), fs::perms::all);
  fs::create_directory(dir_.path() / "shared");
  put("shared/pic.bmp", small_4bit());
  put("shared/pic.h", Bytes(5000, 'x'));
  ASSERT_EQ(chown(dir_.file("shared/pic.h").c_str(), other->pw_uid, other->pw_gid), 0);
  // A header of the user's own there is still replaced whole, as a new file.
  const struct passwd* user = getpwnam("nobody");
  ASSERT_NE(user, nullptr);
  put("shared/own.bmp", small_4bit());
  put("shared/own.h", {'o', 'l', 'd'});
  ASSERT_EQ(chown(dir_.file("shared/own.h").c_str(), user->pw_uid, user->pw_gid), 0);
  struct stat own_before;
  ASSERT_EQ(stat(dir_.file("shared/own.h").c_str(), &own_before), 0);
  fs::permissions(dir_.file("shared/pic.h"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                 fs::perms::group_write | fs::perms::others_read |
                                                 fs::perms::others_write);
  fs::permissions(dir_.path() / "shared", fs::perms::all | fs::perms::sticky_bit);
  ChildSetup setup;
  setup.as_unprivileged_user = true;
  expect_outcome(run({"shared/pic.bmp"}, setup), "Done.", 0);
  EXPECT_EQ(content("shared/pic.h"), small_4bit_header("SHARED/PIC"));
  expect_outcome(run({"shared/own.bmp"}, setup), "Done.", 0);
  EXPECT_EQ(content("shared/own.h"), small_4bit_header("SHARED/OWN"));
  struct stat own_after;
  ASSERT_EQ(stat(dir_.file("shared/own.h").c_str(), &own_after), 0);
  EXPECT_NE(own_after.st_ino, own_before.st_ino) << "the user's own header was rewritten in place";
  EXPECT_EQ(files(), (std::set<std::string>{"shared", "shared/own.bmp", "shared/own.h", "shared/pic.bmp",
                                            "shared/pic.h"}));
}

TEST_F(EndToEndFaults, PixelArrayBeyondTheAddressSpaceIsNotEnoughMemory) {
#ifdef NORVANE_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#endif
  // These tests run under the emulator too, and qemu-user answers a call to
  // set this limit without setting it: its own memory would not fit under it.
  if (!emulator().empty()) GTEST_SKIP() << "an emulator does not apply an address-space limit to its program";
  // A sparse 1 GiB bitmap under a 256 MiB address-space limit.
  write_sparse_bmp(dir_.file("big.bmp"), 32768, 65536, 4);
  ChildSetup setup;
  setup.address_space_limit = 256LL << 20;
  expect_outcome(run({"big.bmp"}, setup), "Not enough memory to read BMP data!", 1);
  EXPECT_EQ(files(), std::set<std::string>{"big.bmp"});
}

TEST_F(EndToEndFaults, InputThatCannotBeMeasuredIsReported) {
  // A pipe gives its first bytes but cannot be seeked to learn its length.
  ASSERT_EQ(mkfifo(dir_.file("pipe.bmp").c_str(), 0600), 0);
  const Bytes file = small_4bit();
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    std::FILE* f = std::fopen(dir_.file("pipe.bmp").c_str(), "wb");
    if (f != nullptr) {
      std::fwrite(file.data(), 1, file.size(), f);
      std::fclose(f);
    }
    _exit(0);
  }
  expect_outcome(run({"pipe.bmp"}), "Cannot read pipe.bmp!", 1);
  waitpid(writer, nullptr, 0);
  EXPECT_EQ(files(), std::set<std::string>{"pipe.bmp"});
}

TEST_F(EndToEndFaults, UnreadableInputCannotBeOpened) {
  fs::permissions(dir_.path(), fs::perms::all);
  put("pic.bmp", small_4bit());
  fs::permissions(dir_.file("pic.bmp"), fs::perms::none);
  ChildSetup setup;
  setup.as_unprivileged_user = true;
  expect_outcome(run({"pic.bmp"}, setup), "Cannot open pic.bmp!", 1);
  // A link whose file has gone.
  fs::create_symlink("vanished.bmp", dir_.path() / "gone.bmp");
  expect_outcome(run({"gone.bmp"}), "Cannot open gone.bmp!", 1);
  EXPECT_EQ(files(), (std::set<std::string>{"gone.bmp", "pic.bmp"}));
}

}  // namespace
}  // namespace norvane_test
