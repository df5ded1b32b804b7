// The converter's messages and statuses, and the files a refused input leaves.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/bmp_builder.h"
#include "tests/e2e_fixture.h"

namespace norvane_test {
namespace {

// Six of the nine bad files are small_4bit() with one header field overwritten, so that field
// alone decides which check refuses the file.
TEST_F(EndToEnd, EveryFailureMessageLeavesTheOldHeaderAlone) {
  Bytes wrong_size = small_4bit();
  put_u32(&wrong_size, kBfSize, 1);
  Bytes wrong_image = small_4bit();
  put_u32(&wrong_image, kBiSizeImage, 3);
  Bytes eight_bit = make_bmp(4, 1, 8, {1, 2, 3, 4});
  Bytes old_header = small_4bit();
  put_u32(&old_header, kBiSize, 12);
  Bytes too_wide = small_4bit();
  // Nine 4-bit pixels take 36 bits, padded to 8 bytes a row, so two rows need 16 bytes where the
  // file holds 8.
  put_u32(&too_wide, kBiWidth, 9);
  Bytes negative_width = small_4bit();
  // As a signed 32-bit number this is -8.
  put_u32(&negative_width, kBiWidth, 0xFFFFFFF8u);
  Bytes far_offset = small_4bit();
  put_u32(&far_offset, kBfOffBits, 0xFFFFFFF0u);
  const struct {
    Bytes file;
    std::string message;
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
  // The set includes folders and must match exactly, so a header made for a refused name or a
  // leftover temporary file fails here.
  EXPECT_EQ(files(), (std::set<std::string>{"folder.bmp", "pic.bmp", "pic.h"}));
}

// No header exists beforehand here, so a run that created pic.h before checking its input would
// leave an extra file.
TEST_F(EndToEnd, NoOutputWhenTheInputFails) {
  Bytes bad = small_4bit();
  bad[0] = 'X';
  put("pic.bmp", bad);
  expect_outcome(run({"pic.bmp"}), "Not an BMP file!", 1);
  EXPECT_EQ(files(), std::set<std::string>{"pic.bmp"});
}

TEST_F(EndToEnd, MessageOnATerminalShowsTheNameAsTyped) {
  // Under Wine a terminal is the program's console, which decodes bytes by
  // its output code page and shows the result in UTF-8.
  ChildSetup setup;
  setup.output_to_terminal = true;
  const ProcessResult result = run({"船2.bmp"}, setup);
  // Checked directly rather than through expect_outcome, because control sequences must be
  // stripped from the terminal's text before it can be compared.
  EXPECT_EQ(without_terminal_controls(result.out), "Cannot open 船2.bmp!");
  EXPECT_EQ(result.status, 1);
}

}  // namespace
}  // namespace norvane_test
