// The program's behaviour seen from outside: names, messages, statuses and
// the files left behind.

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/bmp_builder.h"
#include "tests/e2e_fixture.h"

namespace norvane_test {
namespace {

// An 8x2 4-bit image whose stored rows hold 11 22 33 44 (bottom) and AA BB CC DD (top).
Bytes small_4bit() { return make_bmp(8, 2, 4, {0x11, 0x22, 0x33, 0x44, 0xAA, 0xBB, 0xCC, 0xDD}, 16); }
std::string small_4bit_header(const std::string& macro) {
  return native("#define " + macro + " { \\\n0xAA, 0xBB, 0xCC, 0xDD, \\\n0x11, 0x22, 0x33, 0x44, \\\n}\n");
}

TEST_F(EndToEnd, UsageUnlessExactlyOneArgument) {
  put("ship.bmp", small_4bit());
  put("boat.bmp", small_4bit());
  const std::set<std::string> before = files();
  // "*.bmp" reaches the program unexpanded here and matches two files.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"ship.bmp", "boat.bmp"}, {"*.bmp"}}) {
    expect_outcome(run(args), kUsage, 1);
  }
  EXPECT_EQ(files(), before);
}

TEST_F(EndToEnd, PatternMatchingOneFileConvertsIt) {
  put("ship.bmp", small_4bit());
  put("notes.txt", {});
  expect_outcome(run({"sh?p*"}), "Done.", 0);
  EXPECT_EQ(content("ship.h"), small_4bit_header("SHIP"));
  expect_outcome(run({"*.bmp"}), "Done.", 0);
  EXPECT_EQ(files(), (std::set<std::string>{"notes.txt", "ship.bmp", "ship.h"}));

  // A pattern around a name in UTF-8, which Windows expands only when the
  // runtime sees the name as UTF-8.
  fs::remove(dir_.path() / "ship.bmp");
  fs::remove(dir_.path() / "ship.h");
  put("船.bmp", small_4bit());
  expect_outcome(run({"船*"}), "Done.", 0);
  EXPECT_EQ(content("船.h"), small_4bit_header("船"));
}

TEST_F(EndToEnd, NamesFollowTheArgument) {
  struct Case {
    const char* input;   // created with this name
    const char* argument;
    const char* output;  // relative to the test folder
    const char* macro;
  };
  std::vector<Case> cases = {
      {"Ship.BMP", "Ship.BMP", "Ship.h", "SHIP"},
      {"art.old.bmp", "art.old.bmp", "art.h", "ART"},
      {"sprites/hero.bmp", "sprites/hero.bmp", "sprites/hero.h", "SPRITES/HERO"},
      {"image", "image", "image.h", "IMAGE"},
      {"lone.bmp", "./lone.bmp", ".h", ""},
      // UTF-8 names (this file is UTF-8): only a to z change, every byte
      // above 127 stays.
      {"船.bmp", "船.bmp", "船.h", "船"},
      {"schiff_ä.bmp", "schiff_ä.bmp", "schiff_ä.h", "SCHIFF_ä"},
  };
  // Kept alive for the cases that point into them.
  std::string drive_argument, drive_macro;
  // The longest names a Linux file system takes: the temporary file beside
  // the header must not need a longer one.
  const std::string longest = std::string(251, 'n') + ".bmp";
  const std::string longest_header = std::string(251, 'n') + ".h";
  const std::string longest_macro(251, 'N');
  const std::string in_folder = "sprites/" + std::string(250, 'm') + ".bmp";
  const std::string in_folder_header = "sprites/" + std::string(250, 'm') + ".h";
  const std::string in_folder_macro = "SPRITES/" + std::string(250, 'M');
  if (!windows_build()) {
    cases.push_back({longest.c_str(), longest.c_str(), longest_header.c_str(), longest_macro.c_str()});
    cases.push_back({in_folder.c_str(), in_folder.c_str(), in_folder_header.c_str(), in_folder_macro.c_str()});
  }
  if (windows_build()) {
    cases.push_back({"sprites/villain.bmp", "sprites\\villain.bmp", "sprites/villain.h", "SPRITES\\VILLAIN"});
    // Wine shows the POSIX root as drive Z:; the drive and the whole folder
    // part stay in the cut name.
    drive_argument = "Z:" + dir_.path().string() + "/drive.bmp";
    for (char& c : drive_argument) c = c == '/' ? '\\' : c;
    drive_macro = drive_argument.substr(0, drive_argument.find('.'));
    for (char& c : drive_macro) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    cases.push_back({"drive.bmp", drive_argument.c_str(), "drive.h", drive_macro.c_str()});
  }
  fs::create_directory(dir_.path() / "sprites");
  for (const Case& c : cases) {
    put(c.input, small_4bit());
    expect_outcome(run({c.argument}), "Done.", 0);
    EXPECT_EQ(content(c.output), small_4bit_header(c.macro)) << c.argument;
    fs::remove(dir_.path() / c.output);
    fs::remove(dir_.path() / c.input);
  }
  EXPECT_EQ(files(), std::set<std::string>{"sprites"});
}

TEST_F(EndToEnd, PatternInAFolderPartStaysAsTyped) {
  fs::create_directory(dir_.path() / "sprites");
  put("sprites/hero.bmp", small_4bit());
  expect_outcome(run({"spr*/h*.bmp"}), "Cannot open spr*/h*.bmp!", 1);
  expect_outcome(run({"sprites/h*.bmp"}), "Done.", 0);
  EXPECT_EQ(files(), (std::set<std::string>{"sprites", "sprites/hero.bmp", "sprites/hero.h"}));
}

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

TEST_F(EndToEnd, EveryFailureMessageLeavesTheOldHeaderAlone) {
  Bytes wrong_size = small_4bit();
  put_u32(&wrong_size, kBfSize, 1);
  Bytes wrong_image = small_4bit();
  put_u32(&wrong_image, kBiSizeImage, 3);
  Bytes eight_bit = make_bmp(4, 1, 8, {1, 2, 3, 4});
  Bytes old_header = small_4bit();
  put_u32(&old_header, kBiSize, 12);
  Bytes too_wide = small_4bit();
  put_u32(&too_wide, kBiWidth, 9);
  Bytes negative_width = small_4bit();
  put_u32(&negative_width, kBiWidth, 0xFFFFFFF8u);
  Bytes far_offset = small_4bit();
  put_u32(&far_offset, kBfOffBits, 0xFFFFFFF0u);
  const struct {
    Bytes file;
    const char* message;
  } cases[] = {
      {{'b', 'm', 0, 0}, "Not an BMP file!"},
      {{'B', 'M', 0, 0}, "BMP header corrupted!"},
      {old_header, "BMP header corrupted!"},
      {wrong_size, "Incorrect BMP file size!"},
      {wrong_image, "Incorrect BMP image size!"},
      {far_offset, "Incorrect BMP image size!"},
      {too_wide, "Incorrect BMP image size!"},
      {negative_width, "Incorrect BMP image size!"},
      {eight_bit, "Only 4bpp bitmaps are supported!"},
  };
  put("pic.h", {'o', 'l', 'd'});
  for (const auto& c : cases) {
    put("pic.bmp", c.file);
    expect_outcome(run({"pic.bmp"}), c.message, 1);
    EXPECT_EQ(content("pic.h"), "old");
  }
  expect_outcome(run({"missing.bmp"}), "Cannot open missing.bmp!", 1);
  expect_outcome(run({"船2.bmp"}), "Cannot open 船2.bmp!", 1);
  fs::create_directory(dir_.path() / "folder.bmp");
  expect_outcome(run({"folder.bmp"}), "Cannot open folder.bmp!", 1);
  EXPECT_EQ(files(), (std::set<std::string>{"folder.bmp", "pic.bmp", "pic.h"}));
}

TEST_F(EndToEnd, NoOutputWhenTheInputFails) {
  Bytes bad = small_4bit();
  bad[0] = 'X';
  put("pic.bmp", bad);
  expect_outcome(run({"pic.bmp"}), "Not an BMP file!", 1);
  EXPECT_EQ(files(), std::set<std::string>{"pic.bmp"});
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

// What a terminal shows, less its control sequences (a Windows console under
// Wine hides and shows the cursor around the program's output).
std::string without_terminal_controls(const std::string& text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\x1b' || i + 1 >= text.size()) {
      shown += text[i];
    } else if (text[i + 1] == '[') {  // ESC [ parameters, ended by a byte from @ to ~.
      i += 2;
      while (i < text.size() && !(text[i] >= '@' && text[i] <= '~')) ++i;
    } else if (text[i + 1] == ']') {  // ESC ] text, ended by BEL.
      while (i < text.size() && text[i] != '\a') ++i;
    } else {
      ++i;
    }
  }
  return shown;
}

TEST_F(EndToEnd, MessageOnATerminalShowsTheNameAsTyped) {
  // Under Wine a terminal is the program's console, which decodes bytes by
  // its output code page and shows the result in UTF-8.
  ChildSetup setup;
  setup.output_to_terminal = true;
  const ProcessResult result = run({"船2.bmp"}, setup);
  EXPECT_EQ(without_terminal_controls(result.out), "Cannot open 船2.bmp!");
  EXPECT_EQ(result.status, 1);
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

TEST_F(EndToEnd, ExamplesConvertByteForByte) {
  const fs::path examples = NORVANE_EXAMPLES_DIR;
  const fs::path golden = NORVANE_GOLDEN_DIR;
  for (const char* name : {"ship24", "font4"}) {
    fs::copy_file(examples / (std::string(name) + ".bmp"), dir_.path() / (std::string(name) + ".bmp"));
    expect_outcome(run({std::string(name) + ".bmp"}), "Done.", 0);
    EXPECT_EQ(content(std::string(name) + ".h"),
              native(read_file((golden / (std::string(name) + ".h")).string())))
        << name;
  }
}

TEST_F(EndToEnd, TopDownImageListsTheTopRowFirst) {
  put("down.bmp", make_bmp(8, -2, 4, {0xAA, 0xBB, 0xCC, 0xDD, 0x11, 0x22, 0x33, 0x44}));
  expect_outcome(run({"down.bmp"}), "Done.", 0);
  EXPECT_EQ(content("down.h"), small_4bit_header("DOWN"));
}

TEST_F(EndToEnd, EmptyImageGivesOpeningAndClosingLines) {
  put("none.bmp", make_bmp(16, 0, 24, {}));
  expect_outcome(run({"none.bmp"}), "Done.", 0);
  EXPECT_EQ(content("none.h"), native("#define NONE { \\\n}\n"));
}

TEST_F(EndToEnd, HeaderCompilesAsAByteArrayInitialiser) {
  const std::string cc = NORVANE_C_COMPILER;
  // 4-bit, 6 pixels wide: 3 of the 4 stored bytes of each row are listed.
  const Bytes pixels = make_pixels(6, 3, 4, [](std::size_t r, std::size_t i) {
    return static_cast<std::uint8_t>(0x10 * (r + 1) + i);
  });
  put("sprite.bmp", make_bmp(6, 3, 4, pixels, 16));
  expect_outcome(run({"sprite.bmp"}), "Done.", 0);
  std::ofstream(dir_.file("main.c")) << "#include <stdio.h>\n#include \"sprite.h\"\n"
                                        "static const unsigned char bytes[] = SPRITE;\n"
                                        "int main(void) {\n  size_t i;\n"
                                        "  for (i = 0; i < sizeof bytes; ++i) printf(\"%02X \", bytes[i]);\n"
                                        "  return 0;\n}\n";
  const ProcessResult build = run_process(
      dir_.path().string(), {cc, "-std=c99", "-pedantic", "-Wall", "-Wextra", "-Werror", "-o", "show", "main.c"});
  ASSERT_EQ(build.status, 0) << build.out << build.err;
  const ProcessResult shown = run_process(dir_.path().string(), {"./show"});
  EXPECT_EQ(shown.out, "30 31 32 20 21 22 10 11 12 ");
}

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
