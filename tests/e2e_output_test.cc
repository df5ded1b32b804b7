// The header's bytes: the examples against their golden headers, row order,
// an empty image, and a compiler reading the result.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/bmp_builder.h"
#include "tests/e2e_fixture.h"

namespace norvane_test {
namespace {

TEST_F(EndToEnd, ExamplesConvertByteForByte) {
  const fs::path examples = NORVANE_EXAMPLES_DIR;
  const fs::path golden = NORVANE_GOLDEN_DIR;
  for (const char* name : {"ship24", "font4"}) {
    fs::copy_file(examples / (std::string(name) + ".bmp"), dir_.path() / (std::string(name) + ".bmp"));
    expect_outcome(run({std::string(name) + ".bmp"}), "Done.", 0);
    // The golden headers pass through native(), so one set serves builds with either line end.
    EXPECT_EQ(content(std::string(name) + ".h"),
              native(read_file((golden / (std::string(name) + ".h")).string())))
        << name;
  }
}

// A negative height marks rows stored from the top down. The bytes are those of small_4bit() with
// its two rows swapped, so both files must give the same rows in the header.
TEST_F(EndToEnd, TopDownImageListsTheTopRowFirst) {
  put("down.bmp", make_bmp(8, -2, 4, {0xAA, 0xBB, 0xCC, 0xDD, 0x11, 0x22, 0x33, 0x44}));
  expect_outcome(run({"down.bmp"}), "Done.", 0);
  EXPECT_EQ(content("down.h"), small_4bit_header("DOWN"));
}

// With a height of 0 there are no rows to list, yet the macro must still be a complete pair of
// braces.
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
  // The stream is a temporary, closed at the end of this statement, so main.c is complete before
  // the compiler reads it.
  std::ofstream(dir_.file("main.c")) << "#include <stdio.h>\n#include \"sprite.h\"\n"
                                        "static const unsigned char bytes[] = SPRITE;\n"
                                        "int main(void) {\n  size_t i;\n"
                                        "  for (i = 0; i < sizeof bytes; ++i) printf(\"%02X \", bytes[i]);\n"
                                        "  return 0;\n}\n";
  const ProcessResult build = run_process(
      dir_.path().string(), {cc, "-std=c99", "-pedantic", "-Wall", "-Wextra", "-Werror", "-o", "show", "main.c"});
  // A failed build stops the test here, since there would be no ./show to run.
  ASSERT_EQ(build.status, 0) << build.out << build.err;
  const ProcessResult shown = run_process(dir_.path().string(), {"./show"});
  // Stored row r starts at 0x10 * (r + 1), and rows are stored bottom first, so the third one, 30
  // 31 32, is listed first. Each row's fourth byte is padding and must not appear.
  EXPECT_EQ(shown.out, "30 31 32 20 21 22 10 11 12 ");
}

}  // namespace
}  // namespace norvane_test
