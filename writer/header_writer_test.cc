/*
 * Writes real files in a temporary folder and compares what is read back, covering replacement,
 * both line ends and paths where no file can be created.
 */
#include "writer/header_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/bmp_builder.h"
#include "tests/loaded_bitmap.h"
#include "tests/temp_dir.h"

namespace norvane {
namespace {

using Bytes = std::vector<std::uint8_t>;
using norvane_test::bitmap_of;

TEST(HeaderFileTest, WritesAndReplacesAnExistingFile) {
  norvane_test::TempDir dir;
  const std::string out = dir.file("pic.h");
  // The old content, 100 bytes, is longer than the new text, so any of it left behind would show
  // in the comparison.
  norvane_test::write_file(out, Bytes(100, 'x'));
  std::string err;
  ASSERT_TRUE(write_header_file(out, "PIC", bitmap_of(4, 1, 4, {0x12, 0x34, 0, 0}), &err)) << err;
  const std::string end = line_end_text(native_line_end());
  EXPECT_EQ(norvane_test::read_file(out), "#define PIC { \\" + end + "0x12, 0x34, \\" + end + "}" + end);
  // Nothing but the header is left in the folder.
  std::size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 1u);
}

TEST(HeaderFileTest, WritesTheLineEndItIsGiven) {
  norvane_test::TempDir dir;
  const std::string out = dir.file("pic.h");
  // The first element spells out its type because bare braces alone would give the loop nothing to
  // deduce.
  for (const auto& [line_end, end] : {std::pair<LineEnd, std::string>{LineEnd::kLf, "\n"}, {LineEnd::kCrLf, "\r\n"}}) {
    std::string err;
    ASSERT_TRUE(write_header_file(out, "PIC", bitmap_of(4, 1, 4, {0x12, 0x34, 0, 0}), line_end, &err)) << err;
    EXPECT_EQ(norvane_test::read_file(out), "#define PIC { \\" + end + "0x12, 0x34, \\" + end + "}" + end);
  }
}

TEST(HeaderFileTest, FolderInTheWayCannotBeCreated) {
  norvane_test::TempDir dir;
  const std::string out = dir.file("pic.h");
  // A folder already holds the target name, so no file can take its place.
  std::filesystem::create_directory(out);
  std::string err;
  EXPECT_FALSE(write_header_file(out, "PIC", bitmap_of(4, 1, 4, {0x12, 0x34, 0, 0}), &err));
  EXPECT_EQ(err, "Cannot create " + out + "!");
  // Here the parent folders do not exist. err still holds the first message, so the check also
  // proves that it gets replaced.
  const std::string nowhere = dir.file("no/such/folder.h");
  EXPECT_FALSE(write_header_file(nowhere, "PIC", bitmap_of(4, 1, 4, {0x12, 0x34, 0, 0}), &err));
  EXPECT_EQ(err, "Cannot create " + nowhere + "!");
}

}  // namespace
}  // namespace norvane
