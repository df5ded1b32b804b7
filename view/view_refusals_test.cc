// norvane-view's refusals from outside: one line on standard error, status 1
// and no file touched, before any size is trusted.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/bmp_builder.h"
#include "view/view_e2e_fixture.h"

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
  put_text("short.h", "#define P { \\\n0x01, 0x02, \\\n0x03, \\\n}\n");
  put_text("open.h", "#define P { \\\n0x01, 0x02, \\\n");
  put_text("notes.h", "Remember the milk.\n");
  put_text("none.h", "#define P { \\\n}\n");
  // 64 by 1025 pixels at scale 64 are one row over 2^28; the junk after that row is never read.
  std::string row;
  for (int i = 0; i < 32; ++i) row += "0x12, ";
  std::string tall = "#define P { \\\n";
  for (int i = 0; i < 1025; ++i) tall += row + "\\\n";
  put_text("tall.h", tall + "junk\n");
  put_text("out.png", "an older picture");
  const std::map<std::string, std::string> before = snapshot();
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
      {{"-s", "64", "tall.h"}, "tall.h:1026: picture too large: 64 by 1025 pixels at scale 64 is more than 2^28 pixels"},
      {{"empty.bmp"}, "empty.bmp: empty picture: there are no rows"},
      {{"-s", "64", "claims.bmp"}, "Incorrect BMP image size!"},
      {{"-s", "64", "huge.bmp"}, "huge.bmp: picture too large: 8192 by 16 pixels at scale 64 is more than 2^28 pixels"},
      {{"--compare", "narrow.bmp"}, "narrow.bmp: empty picture: the rows hold no pixels"},
      {{"-s", "64", "--compare", "wide.bmp"},
       "wide.bmp: picture too large: 128 by 600 pixels at scale 64 is more than 2^28 pixels"},
      {{"--frobnicate", "short.h"}, "The following argument was not expected: --frobnicate"},
      {{"--scale", "0", "short.h"}, "--scale: Value 0 not in range 1 to 64"},
      {{"--scale", "65", "short.h"}, "--scale: Value 65 not in range 1 to 64"},
      {{"--scale", "0x10", "short.h"}, "--scale: Value 0x10 is not a decimal number"},
      {{"--compare", "short.h"}, "--compare needs a bitmap input"},
      {{"--palette", "file", "empty.bmp"}, "--palette file needs a 4-bit bitmap input"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", "out.png"});
    expect_refused(run(args), c.message);
    EXPECT_EQ(snapshot(), before) << c.message;
  }
  put("pic.bmp", make_bmp(6, 3, 24, make_pixels(6, 3, 24, [](std::size_t, std::size_t) { return 0x40; })));
  // Not the terminal: an empty name is a mistake.
  expect_refused(run({"pic.bmp", "-o", ""}), "--output: the file name is empty");
  // Nor may "--output=" take the next argument, an input, as its name.
  const std::map<std::string, std::string> inputs = snapshot();
  expect_refused(run({"--output=", "pic.bmp", "pic.bmp"}), "--output: the file name is empty");
  EXPECT_EQ(snapshot(), inputs);
  expect_refused(run({"pic.bmp", "-o", "no_folder/out.png"}), "cannot create no_folder/out.png");
  EXPECT_FALSE(fs::exists(dir_.path() / "no_folder"));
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
