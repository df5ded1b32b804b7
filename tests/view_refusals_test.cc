// norvane-view's refusals from outside: one line on standard error, status 1
// and no file touched, before any size is trusted.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/bmp_builder.h"
#include "tests/view_e2e_fixture.h"

namespace norvane_test {
namespace {

TEST_F(ViewEndToEnd, RefusesBadInputWithOneLineAndNoFile) {
  put("refused.bmp", make_bmp(2, 2, 8, Bytes(8, 0)));
  put("empty.bmp", make_bmp(4, 0, 24, {}));
  put("huge.bmp", make_bmp(8192, 16, 4, Bytes(4096 * 16, 0x12)));
  put("narrow.bmp", make_bmp(1, 2, 24, Bytes(8, 0x40)));
  // Headers only, claiming 10^10 pixels: the converter's own refusal comes first.
  put("claims.bmp", make_bmp(100000, 100000, 24, {}));
  // 64 by 600 pixels fit at scale 64 (2^16 pixels); beside the source they do not.
  put("wide.bmp", make_bmp(64, 600, 4, Bytes(32 * 600, 0x12), 16));
  // Room for 16 entries, but biClrUsed lists 4: colour 4 is past them. None
  // listed, and no room for any either.
  Bytes short_table = make_bmp(4, 2, 4, Bytes(8, 0x45), 16);
  put_u32(&short_table, kBiClrUsed, 4);
  put("short_table.bmp", short_table);
  put("no_table.bmp", make_bmp(4, 2, 4, Bytes(8, 0x45)));
  put_text("short.h", "#define P { \\\n0x01, 0x02, \\\n0x03, \\\n}\n");
  put_text("open.h", "#define P { \\\n0x01, 0x02, \\\n");
  put_text("notes.h", "Remember the milk.\n");
  put_text("none.h", "#define P { \\\n}\n");
  put_text("blank.h", "#define P { \\\n\\\n\\\n}\n");
  // 64 by 1025 pixels at scale 64 are one row over 2^28; the junk after that row is never read.
  std::string row;
  for (int i = 0; i < 32; ++i) row += "0x12, ";
  std::string tall = "#define P { \\\n";
  for (int i = 0; i < 1025; ++i) tall += row + "\\\n";
  put_text("tall.h", tall + "junk\n");
  put_text("out.png", "an older picture");
  const std::map<std::string, std::string> before = snapshot();
  const std::string kScale = "--scale needs a whole number from 1 to 64";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"refused.bmp"}, "Only 4bpp bitmaps are supported!"},
      {{"missing.bmp"}, "Cannot open missing.bmp!"},
      {{"short.h"}, "short.h:3: expected 2 constants as on line 2, not 1"},
      {{"open.h"}, "open.h:3: expected the closing line \"}\""},
      {{"notes.h"}, "notes.h:1: expected the opening line \"#define NAME { \\\""},
      {{"none.h"}, "none.h: empty picture: there are no rows"},
      {{"blank.h"}, "blank.h:2: empty picture: the first row line lists no constants, and every row lists as many"},
      {{"-s", "64", "tall.h"}, "tall.h:1026: picture too large: 64 by 1025 pixels at scale 64 is more than 2^28 pixels"},
      {{"empty.bmp"}, "empty.bmp: empty picture: there are no rows"},
      {{"-s", "64", "claims.bmp"}, "Incorrect BMP image size!"},
      {{"-s", "64", "huge.bmp"}, "huge.bmp: picture too large: 8192 by 16 pixels at scale 64 is more than 2^28 pixels"},
      {{"--compare", "narrow.bmp"}, "narrow.bmp: empty picture: the rows hold no pixels"},
      {{"-s", "64", "--compare", "wide.bmp"},
       "wide.bmp: picture too large: 128 by 600 pixels at scale 64 is more than 2^28 pixels"},
      // The command line's mistakes in plain words, each on one line.
      {{"--frobnicate", "short.h"}, "--frobnicate is not an option (see --help)"},
      {{"short.h", "open.h"}, "one input at a time: open.h would be a second"},
      // After "--" every argument is a name.
      {{"short.h", "--", "-s"}, "one input at a time: -s would be a second"},
      {{"--", "short.h", "--"}, "one input at a time: -- would be a second"},
      {{"short.h", "--bogus", "--", "open.h"}, "--bogus is not an option (see --help)"},
      {{}, "no input: name a bitmap, or a header that norvane wrote (see --help)"},
      {{"-o", "other.png", "short.h"}, "--output may be given only once"},
      {{"short.h", "-s"}, kScale},
      {{"--scale", "0", "short.h"}, kScale},
      {{"--scale", "65", "short.h"}, kScale},
      {{"--scale", "0x10", "short.h"}, kScale},
      // 2^64 + 1: too large long before it could wrap to 1.
      {{"--scale", "18446744073709551617", "short.h"}, kScale},
      // Decimal, not octal: 100 and 77.
      {{"--scale", "0100", "short.h"}, kScale},
      {{"--scale", "077", "short.h"}, kScale},
      // Not the next argument as its value.
      {{"--scale=", "short.h", "short.h"}, kScale},
      {{"--nibbles", "middle", "short.h"}, "--nibbles needs low or high"},
      {{"--palette", "web", "empty.bmp"}, "--palette needs irgb or file"},
      {{"--compare=maybe", "empty.bmp"}, "--compare takes no value"},
      // Names shown escaped, so that a message is one line and drives no terminal.
      {{"no\nsuch\x1b[2J.h"}, "cannot open no\\nsuch\\x1b[2J.h"},
      {{"no\nsuch\x1b[2J.bmp"}, "Cannot open no\\nsuch\\x1b[2J.bmp!"},
      {{"--compare", "short.h"}, "--compare needs a bitmap input"},
      {{"--palette", "file", "empty.bmp"}, "--palette file needs a 4-bit bitmap input"},
      {{"--palette", "file", "short_table.bmp"},
       "short_table.bmp: a pixel uses colour 4, but the colour table at byte 54 holds 4 entries, as biClrUsed says"},
      {{"--compare", "short_table.bmp"},
       "short_table.bmp: a pixel uses colour 4, but the colour table at byte 54 holds 4 entries, as biClrUsed says"},
      {{"--palette", "file", "no_table.bmp"},
       "no_table.bmp: a pixel uses colour 4, but the colour table at byte 54 has room for 0 entries before the pixel "
       "array at byte 54"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), {"-o", "out.png"});
    expect_refused(run(args), c.message);
    EXPECT_EQ(snapshot(), before) << c.message;
  }
  put("pic.bmp", make_bmp(6, 3, 24, make_pixels(6, 3, 24, [](std::size_t, std::size_t) { return 0x40; })));
  // Not the terminal: an empty name is a mistake.
  const std::string needs_name = "--output needs a file name, or - for standard output";
  expect_refused(run({"pic.bmp", "-o", ""}), needs_name);
  expect_refused(run({"pic.bmp", "-o"}), needs_name);
  // Nor may "--output=" take the next argument, an input, as its name.
  const std::map<std::string, std::string> inputs = snapshot();
  expect_refused(run({"--output=", "pic.bmp", "pic.bmp"}), needs_name);
  EXPECT_EQ(snapshot(), inputs);
  expect_refused(run({"pic.bmp", "-o", "no_folder/out.png"}), "cannot create no_folder/out.png: no such folder");
  EXPECT_FALSE(fs::exists(dir_.path() / "no_folder"));
}

TEST_F(ViewEndToEnd, RefusalOnATerminalShowsTheNameAsTyped) {
  // Under Wine a terminal is the program's console, which decodes bytes by
  // its output code page: the refusal goes through the converter's console
  // layer, as its own message does.
  ChildSetup setup;
  setup.errors_to_terminal = true;
  const ProcessResult result = run({"船2.bmp"}, setup);
  std::string shown = without_terminal_controls(result.err);
  // A console ends its lines as it does.
  shown.erase(std::remove(shown.begin(), shown.end(), '\r'), shown.end());
  EXPECT_EQ(shown, "norvane-view: Cannot open 船2.bmp!\n");
  EXPECT_EQ(result.status, 1);
}

TEST_F(ViewEndToEnd, NeverWritesThePngOverItsInput) {
  put("pic.bmp", make_bmp(6, 3, 24, make_pixels(6, 3, 24, [](std::size_t, std::size_t) { return 0x40; })));
  put_text("pic.h", "#define P { \\\n0x01, 0x02, \\\n}\n");
  fs::create_directory(dir_.path() / "sub");
  // Replacing a link replaces the file it leads to; a hard link is that file.
  fs::create_symlink("pic.bmp", dir_.path() / "link.png");
  fs::create_hard_link(dir_.path() / "pic.bmp", dir_.path() / "hard.png");
  const std::map<std::string, std::string> before = snapshot();
  struct Case {
    std::string input, output;
  };
  std::vector<Case> cases = {
      {"pic.bmp", "pic.bmp"}, {"pic.bmp", "./pic.bmp"}, {"pic.bmp", "sub/../pic.bmp"}, {"pic.bmp", "link.png"},
      {"pic.bmp", "hard.png"}, {"link.png", "pic.bmp"}, {"pic.h", "pic.h"},
  };
  // Names differ in case only where the file system ignores it.
  if (windows_build()) cases.push_back({"pic.bmp", "PIC.BMP"});
  for (const Case& c : cases) {
    expect_refused(run({c.input, "-o", c.output}),
                   "-o " + c.output + " would replace the input " + c.input + ": give the PNG another name");
    EXPECT_EQ(snapshot(), before) << c.output;
  }
  // Nor onto it through standard output, as ">> pic.bmp" would send it.
  ChildSetup appending;
  appending.output_file = "pic.bmp";
  expect_refused(run({"link.png", "-o", "-"}, appending),
                 "-o - would write the PNG into the input link.png: standard output leads to it");
  EXPECT_EQ(snapshot(), before);
  // A new file beside the input is another file on the same device.
  ChildSetup beside;
  beside.output_file = "other.png";
  const ProcessResult written = run({"pic.bmp", "-o", "-"}, beside);
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(content("other.png").rfind("\x89PNG", 0), 0u);
}

TEST_F(ViewEndToEnd, HelpAndVersionThatCannotBeWrittenSaySo) {
  for (const char* flag : {"--help", "--version"}) {
    for (bool closed : {false, true}) {
      SCOPED_TRACE(std::string(flag) + (closed ? " to a closed output" : " to a full device"));
      ChildSetup setup;
      setup.output_file = closed ? "" : "/dev/full";
      setup.output_closed = closed;
      expect_refused(run({flag}, setup), "cannot write to standard output");
    }
  }
}

TEST_F(ViewEndToEnd, WriteFailureKeepsTheOldPngWhole) {
  if (!runner().empty()) GTEST_SKIP() << "resource limits do not reach through the runner";
  // Random source pixels make a PNG far larger than a stdio buffer, so that
  // the write itself fails, not only the flush.
  std::uint32_t seed = 1;
  put("pic.bmp", make_bmp(128, 128, 24, make_pixels(128, 128, 24, [&](std::size_t, std::size_t) {
                            seed = seed * 1103515245u + 12345u;
                            return static_cast<std::uint8_t>(seed >> 16);
                          })));
  const std::vector<std::string> args = {"--compare", "-s", "2", "pic.bmp", "-o", "out.png"};
  expect_drawn(run(args));
  const std::int64_t size = static_cast<std::int64_t>(read_file(dir_.file("out.png")).size());
  ASSERT_GT(size, 65536);
  put_text("out.png", "an older picture");
  for (std::int64_t limit : {std::int64_t{0}, size / 2, size - 1}) {
    // SIGXFSZ left at its default, which would end the run mid-write.
    ChildSetup setup;
    setup.file_size_limit = limit;
    setup.ignore_file_size_signal = false;
    const ProcessResult result = run(args, setup);
    EXPECT_EQ(result.signal, 0);
    expect_refused(result, "cannot write out.png");
    EXPECT_EQ(read_file(dir_.file("out.png")), "an older picture") << "limit " << limit;
    std::vector<std::string> names;
    for (const auto& file : snapshot()) names.push_back(file.first);
    EXPECT_EQ(names, (std::vector<std::string>{"out.png", "pic.bmp"})) << "limit " << limit;
  }
}

TEST_F(ViewEndToEnd, BitmapOverTheCapIsRefusedBeforeItsPixelsAreRead) {
  if (!runner().empty()) GTEST_SKIP() << "resource limits do not reach through the runner";
#ifdef NORVANE_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit leaves";
#endif
  // A sparse 1 GiB bitmap under a 256 MiB address-space limit: loading its
  // pixel array would fail for memory first.
  write_sparse_bmp(dir_.file("big.bmp"), 32768, 65536, 4);
  ChildSetup setup;
  setup.address_space_limit = 256LL << 20;
  expect_refused(run({"big.bmp", "-o", "out.png"}, setup),
                 "big.bmp: picture too large: 32768 by 65536 pixels at scale 1 is more than 2^28 pixels");
  EXPECT_FALSE(fs::exists(dir_.path() / "out.png"));
}

}  // namespace
}  // namespace norvane_test
