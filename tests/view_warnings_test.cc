// norvane-view's warnings seen from outside: what a header will not show,
// said after a successful draw, and nothing said otherwise.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/bmp_builder.h"
#include "tests/view_e2e_fixture.h"

namespace norvane_test {
namespace {

using norvane::Rgb;

// A colour code's colour, from the palette's rule.
Rgb code_colour(int code) {
  const int bright = (code & 8) ? 85 : 0;
  auto channel = [&](int bit) { return static_cast<std::uint8_t>(((code & bit) ? 170 : 0) + bright); };
  return Rgb{channel(4), channel(2), channel(1)};
}

// What the header will not show is said after the picture, one line a case
// on standard error; the status and the picture stay as they are without.
TEST_F(ViewEndToEnd, WarnsAfterASuccessfulDraw) {
  const std::string examples = NORVANE_EXAMPLES_DIR;
  const std::string ship = read_file(examples + "/ship24.bmp");
  const std::string font = read_file(examples + "/font4.bmp");
  ASSERT_FALSE(ship.empty());
  ASSERT_FALSE(font.empty());
  put_text("ship24.bmp", ship);
  put_text("2fast.bmp", ship);
  put_text("font4.bmp", font);
  auto in_colour_codes = [](Bytes* file) {
    for (int i = 0; i < 16; ++i) {
      const Rgb code = code_colour(i);
      (*file)[54 + 4 * i] = code.blue;
      (*file)[55 + 4 * i] = code.green;
      (*file)[56 + 4 * i] = code.red;
    }
  };
  // font4 in the colour codes instead of its own colours.
  Bytes coded(font.begin(), font.end());
  in_colour_codes(&coded);
  put("sprite.bmp", coded);
  // 7 pixels wide and marked run-length encoded.
  Bytes packed = make_bmp(7, 3, 4, make_pixels(7, 3, 4, [](std::size_t r, std::size_t i) {
                             return static_cast<std::uint8_t>(r * 77 + i * 45 + 13);
                           }),
                           16);
  in_colour_codes(&packed);
  put_u32(&packed, kBiCompression, 2);
  put("my-ship.bmp", packed);
  put_text("my-ship.h", "#define MY-SHIP { \\\n0x12, \\\n}\n");
  // Control characters in the opening line's macro are shown escaped.
  put_text("clear.h", "#define A\x1b[2J { \\\n0x12, \\\n}\n");

  const std::string kMacro =
      "\" is not a C identifier (ASCII letters, digits and underscores, not starting with a digit)";
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {{"ship24.bmp", "-o", "ship24.png"}, {}},
      {{"sprite.bmp"}, {}},
      // The golden 4-bit example keeps its own colours at indices 1 to 5.
      {{"font4.bmp", "-o", "font4.png"},
       {"norvane-view: warning: font4.bmp: the colour table is not the colour-code palette (entry 1 is "
        "(255,85,85), code 1 is (0,0,170)): the header keeps the indices, so a colour-code device shows other "
        "colours; --palette file draws the file's own"}},
      {{"2fast.bmp", "-o", "2fast.png"}, {"norvane-view: warning: 2fast.bmp: the macro name \"2FAST" + kMacro}},
      {{"--compare", "my-ship.bmp", "-o", "my-ship.png"},
       {"norvane-view: warning: my-ship.bmp: compressed (biCompression 2): the header lists the encoded bytes as "
        "stored, not the pixels they stand for",
        "norvane-view: warning: my-ship.bmp: odd width (7 pixels): the header lists 6 pixels a row and leaves out "
        "the last column",
        "norvane-view: warning: my-ship.bmp: the macro name \"MY-SHIP" + kMacro}},
      {{"my-ship.h", "-o", "header.png"}, {"norvane-view: warning: my-ship.h: the macro name \"MY-SHIP" + kMacro}},
      {{"clear.h", "-o", "clear.png"}, {"norvane-view: warning: clear.h: the macro name \"A\\x1b[2J" + kMacro}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1 % c.args.size()]);
    const ProcessResult result = run(c.args);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(program_lines(result.err), c.warnings);
  }
  EXPECT_EQ(read_file(dir_.file("2fast.png")), read_file(dir_.file("ship24.png")));
  const ProcessResult plain = run({"ship24.bmp"});
  const ProcessResult warned = run({"2fast.bmp"});
  EXPECT_EQ(warned.status, 0);
  EXPECT_EQ(warned.out, plain.out);
  EXPECT_EQ(program_lines(warned.err),
            std::vector<std::string>{"norvane-view: warning: 2fast.bmp: the macro name \"2FAST" + kMacro});
  // A name no Windows folder holds: the name and its macro shown escaped.
  if (!windows_build()) {
    put_text("a\nb\x1b[2J.bmp", ship);
    const ProcessResult escaped = run({"a\nb\x1b[2J.bmp", "-o", "escaped.png"});
    EXPECT_EQ(escaped.status, 0);
    EXPECT_EQ(program_lines(escaped.err),
              std::vector<std::string>{"norvane-view: warning: a\\nb\\x1b[2J.bmp: the macro name \"A\\nB\\x1b[2J" +
                                       kMacro});
  }
  // A refusal is the one line it always was, before the drawing or after it.
  expect_refused(run({"--palette", "file", "2fast.bmp"}), "--palette file needs a 4-bit bitmap input");
  expect_refused(run({"2fast.bmp", "-o", "no_folder/out.png"}), "cannot create no_folder/out.png: no such folder");
}

TEST_F(ViewEndToEnd, WarningOnATerminalShowsTheNameAsTyped) {
  // Under Wine a terminal is the program's console, which decodes bytes by
  // its output code page: a warning goes through the converter's console
  // layer, as a refusal does.
  put_text("船2.bmp", read_file(std::string(NORVANE_EXAMPLES_DIR) + "/ship24.bmp"));
  ChildSetup setup;
  setup.errors_to_terminal = true;
  const ProcessResult result = run({"船2.bmp", "-o", "ship.png"}, setup);
  std::string shown = without_terminal_controls(result.err);
  // A console ends its lines as it does, and breaks them at its width.
  shown.erase(std::remove_if(shown.begin(), shown.end(), [](char c) { return c == '\r' || c == '\n'; }),
              shown.end());
  EXPECT_EQ(shown, "norvane-view: warning: 船2.bmp: the macro name \"船2\" is not a C identifier (ASCII letters, "
                   "digits and underscores, not starting with a digit)");
  EXPECT_EQ(result.status, 0);
}

}  // namespace
}  // namespace norvane_test
