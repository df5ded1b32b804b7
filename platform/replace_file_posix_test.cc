/*
 * Runs the replacement steps on real files in a temporary folder and checks what they leave on
 * disk. Some tests make a whole replacement through write_text or replace_file; others call
 * begin_replacement themselves, to look at the temporary file before it is moved or to abandon it.
 * Counting a folder's entries shows whether a temporary file was left behind.
 */
#include "platform/replace_file.h"
#include "platform/replace_file_steps.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tests/bmp_builder.h"
#include "tests/temp_dir.h"

namespace norvane {
namespace {

namespace fs = std::filesystem;

bool write_text(const std::string& path, const std::string& text) {
  ReplacementFile out;
  if (!begin_replacement(path, &out)) return false;
  // The result of fputs needs no check: a failed write sets the stream's error flag, which
  // finish_replacement reads before it moves anything.
  std::fputs(text.c_str(), out.file);
  return finish_replacement(&out) == FinishResult::kReplaced;
}

mode_t mode_of(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  // The mask drops the file type and keeps the setuid, setgid and sticky bits beside the nine
  // permission bits.
  return st.st_mode & 07777;
}

std::size_t entries_in(const fs::path& folder) {
  std::size_t n = 0;
  // The iterator skips only "." and "..", so a hidden temporary file is counted as well.
  for (const auto& entry : fs::directory_iterator(folder)) {
    (void)entry;
    ++n;
  }
  return n;
}

TEST(ReplacementTest, NewFileGetsTheUmaskAndAnExistingOneKeepsItsMode) {
  norvane_test::TempDir dir;
  // 0666 less the umask, as a plain create gives: a fixed mode shows under
  // one umask or another.
  const struct {
    mode_t mask, mode;
  } fresh_cases[] = {{027, 0640}, {0, 0666}, {002, 0664}};
  for (const auto& c : fresh_cases) {
    const std::string fresh = dir.file("fresh" + std::to_string(c.mask) + ".h");
    // The umask belongs to the whole process, so it is changed just for this write and put back
    // before the next file is made.
    const mode_t old_mask = umask(c.mask);
    EXPECT_TRUE(write_text(fresh, "one"));
    umask(old_mask);
    EXPECT_EQ(mode_of(fresh), c.mode) << "umask " << c.mask;
  }
  // Every bit of an existing file's mode, setgid and sticky too.
  for (mode_t mode : {0604, 02664, 01644}) {
    const std::string kept = dir.file("kept" + std::to_string(mode) + ".h");
    norvane_test::write_file(kept, {'o', 'l', 'd'});
    ASSERT_EQ(chmod(kept.c_str(), mode), 0);
    ASSERT_EQ(mode_of(kept), mode);
    // The umask also applies to the replacement's creation: under 022, 02664 would come out as
    // 02644 and has to be widened again to match.
    EXPECT_TRUE(write_text(kept, "new"));
    EXPECT_EQ(norvane_test::read_file(kept), "new");
    EXPECT_EQ(mode_of(kept), mode) << "mode " << std::oct << mode;
  }
  // Three fresh and three kept files; a seventh entry would be a leftover temporary file.
  EXPECT_EQ(entries_in(dir.path()), 6u);
}

TEST(ReplacementTest, CloseThatFailsIsAFailedWriteAndKeepsTheOldFile) {
  norvane_test::TempDir dir;
  const std::string target = dir.file("pic.h");
  norvane_test::write_file(target, {'o', 'l', 'd'});
  // The descriptor closed behind the stream's back: everything is written
  // and flushed, and only the stream's own close fails.
  const ReplaceOutcome outcome = replace_file(target, [](std::FILE* file) {
    return std::fputs("new", file) >= 0 && std::fflush(file) == 0 && close(fileno(file)) == 0;
  });
  // The callback itself succeeds, so the failure comes from finish_replacement: fclose meets a
  // closed descriptor, and the temporary file is removed before any move.
  EXPECT_EQ(outcome, ReplaceOutcome::kCannotWrite);
  EXPECT_EQ(norvane_test::read_file(target), "old");
  EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(ReplacementTest, SymbolicLinkHasItsTargetReplaced) {
  norvane_test::TempDir dir;
  fs::create_directory(dir.path() / "real");
  norvane_test::write_file(dir.file("real/target.h"), {'o', 'l', 'd'});
  // A relative link is read from the folder that holds the link, not from the working directory,
  // so this one leads into "real" beside it.
  fs::create_symlink("real/target.h", dir.path() / "pic.h");
  fs::create_symlink("real/missing.h", dir.path() / "dangling.h");

  EXPECT_TRUE(write_text(dir.file("pic.h"), "new"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "pic.h"));
  EXPECT_EQ(norvane_test::read_file(dir.file("real/target.h")), "new");

  // A dangling link is followed too, as a plain create would follow it.
  EXPECT_TRUE(write_text(dir.file("dangling.h"), "made"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling.h"));
  EXPECT_EQ(norvane_test::read_file(dir.file("real/missing.h")), "made");
  // Only target.h and missing.h: the temporary files were made in this folder, beside the links'
  // targets, and moved away.
  EXPECT_EQ(entries_in(dir.path() / "real"), 2u);
}

TEST(ReplacementTest, AbandonedFileLeavesTheTargetAlone) {
  norvane_test::TempDir dir;
  const std::string target = dir.file("pic.h");
  norvane_test::write_file(target, {'o', 'l', 'd'});
  ReplacementFile out;
  ASSERT_TRUE(begin_replacement(target, &out));
  std::fputs("partial", out.file);
  abandon_replacement(&out);
  EXPECT_EQ(norvane_test::read_file(target), "old");
  EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(ReplacementTest, PipesAndLinkLoopsAreNotReplaced) {
  norvane_test::TempDir dir;
  ASSERT_EQ(mkfifo(dir.file("pipe.h").c_str(), 0600), 0);
  // With a reader, the pipe may be opened for writing like any file: only
  // its type keeps it from being renamed over.
  const int reader = open(dir.file("pipe.h").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  fs::create_symlink("pipe.h", dir.path() / "link.h");
  EXPECT_FALSE(write_text(dir.file("pipe.h"), "x"));
  EXPECT_FALSE(write_text(dir.file("link.h"), "x"));
  EXPECT_TRUE(fs::is_fifo(dir.path() / "pipe.h"));
  close(reader);
  fs::create_symlink("loop.h", dir.path() / "loop.h");
  EXPECT_FALSE(write_text(dir.file("loop.h"), "x"));
  // The pipe and the two links, with no temporary file added by the refused attempts.
  EXPECT_EQ(entries_in(dir.path()), 3u);
}

TEST(ReplacementTest, ReplacementIsCreatedWithTheOldPermissions) {
  // Created wider and narrowed after, the new file would be open to others
  // for a moment: that shows as a change of attributes after its creation.
  norvane_test::TempDir dir;
  const std::string kept = dir.file("secret.h");
  norvane_test::write_file(kept, {'o', 'l', 'd'});
  chmod(kept.c_str(), 0600);
  // With no umask, a file created too wide shows its real mode. Under 077, one created with 0666
  // would look like 0600 and hide the mistake.
  const mode_t old_mask = umask(0);
  // Non-blocking, so that a missing event makes read fail the test instead of hanging it. The
  // watch is added after the old file's own chmod, which would otherwise be reported too.
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, dir.path().c_str(), IN_CREATE | IN_ATTRIB), 0);
  ReplacementFile out;
  ASSERT_TRUE(begin_replacement(kept, &out));
  EXPECT_EQ(mode_of(out.temp_path), 0600u);
  alignas(struct inotify_event) char events[4096];
  const ssize_t got = read(watch, events, sizeof events);
  ASSERT_GT(got, 0);
  bool created = false;
  for (ssize_t at = 0; at < got;) {
    const auto* event = reinterpret_cast<const struct inotify_event*>(events + at);
    created = created || (event->mask & IN_CREATE) != 0;
    EXPECT_EQ(event->mask & IN_ATTRIB, 0u) << "permissions changed after the file was made";
    // Records vary in length: the fixed header is followed by len bytes of padded name, so both
    // are added to reach the next one.
    at += static_cast<ssize_t>(sizeof(struct inotify_event) + event->len);
  }
  EXPECT_TRUE(created);
  close(watch);
  std::fputs("new", out.file);
  EXPECT_EQ(finish_replacement(&out), FinishResult::kReplaced);
  umask(old_mask);
  EXPECT_EQ(mode_of(kept), 0600u);
  EXPECT_EQ(norvane_test::read_file(kept), "new");
}

TEST(ReplacementTest, TemporaryNameDoesNotGrowWithTheTarget) {
  norvane_test::TempDir dir;
  // 255 bytes is the usual limit for one file name, so a temporary name built by adding to the
  // target's would be refused.
  for (const std::string& name : {std::string("a.h"), std::string(255, 'h')}) {
    ReplacementFile out;
    ASSERT_TRUE(begin_replacement(dir.file(name), &out)) << name.size();
    // For process 12345 at the first attempt, ".norvane-12345-0.tmp" has 20 characters, whatever
    // the target is called.
    EXPECT_LE(fs::path(out.temp_path).filename().string().size(), 32u);
    abandon_replacement(&out);
  }
  EXPECT_EQ(entries_in(dir.path()), 0u);
}

}  // namespace
}  // namespace norvane
