/*
 * Checks the text that the terminal drawing hands its sink: exact escapes for a small picture with
 * its own palette, then piece sizes and the stop on failure for a very wide line. The sinks are
 * lambdas whose result tells the writer whether to go on.
 */
#include "view/terminal_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "header_out/irgb_palette.h"

namespace norvane_view {
namespace {

using norvane_preview::Picture;
using norvane::Rgb;

const std::string kBlock = "\xE2\x96\x80";

// Leaves `irgb` alone; a test with its own palette must clear it.
Picture picture_of(std::uint64_t width, std::uint64_t height, std::vector<std::uint8_t> values) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.values = std::move(values);
  picture.palette = norvane::irgb_palette();
  return picture;
}

TEST(TerminalOutput, FileColoursInFullColourWithAnEscapeOnlyWhereTheColourChanges) {
  // Entries 1 and 2 hold one colour: the second pixel needs no escape.
  Picture picture = picture_of(3, 3, {1, 2, 3, 0, 0, 0, 5, 5, 5});
  picture.irgb = false;
  picture.palette[0] = Rgb{0, 0, 0};
  picture.palette[1] = picture.palette[2] = Rgb{10, 20, 30};
  picture.palette[3] = Rgb{255, 128, 7};
  picture.palette[5] = Rgb{1, 2, 3};
  std::string text;
  ASSERT_TRUE(write_terminal_drawing(picture, [&text](const char* piece, std::size_t size) {
    text.append(piece, size);
    return true;
  }));
  // The third row has no partner below, hence background 49, the default.
  EXPECT_EQ(text, "\x1b[38;2;10;20;30;48;2;0;0;0m" + kBlock + kBlock + "\x1b[38;2;255;128;7;48;2;0;0;0m" + kBlock +
                      "\x1b[0m\n" + "\x1b[38;2;1;2;3;49m" + kBlock + kBlock + kBlock + "\x1b[0m\n");
}

TEST(TerminalOutput, AWideLineComesInBoundedPiecesAndStopsWhenTheSinkFails) {
  const std::uint64_t width = 300000;
  std::vector<std::uint8_t> values(2 * width);
  // Neighbouring pixels differ, so each block needs an escape of its own and the text grows well
  // past eight pieces.
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<std::uint8_t>(i % 16);
  const Picture picture = picture_of(width, 2, values);
  std::string text;
  std::size_t largest = 0;
  ASSERT_TRUE(write_terminal_drawing(picture, [&](const char* piece, std::size_t size) {
    largest = std::max(largest, size);
    text.append(piece, size);
    return true;
  }));
  EXPECT_GT(text.size(), 8 * kTerminalPieceBytes);
  // The size is tested after a block is added, so a piece can overshoot by one escape and block.
  EXPECT_LE(largest, kTerminalPieceBytes + 64);
  std::size_t blocks = 0;
  for (std::size_t at = 0; (at = text.find(kBlock, at)) != std::string::npos; at += kBlock.size()) ++blocks;
  EXPECT_EQ(blocks, width);
  EXPECT_EQ(text.substr(text.size() - 5), "\x1b[0m\n");

  std::size_t calls = 0;
  EXPECT_FALSE(write_terminal_drawing(picture, [&calls](const char*, std::size_t) {
    ++calls;
    return false;
  }));
  // One refusal ends the drawing: neither the rest of the line nor its reset is offered.
  EXPECT_EQ(calls, 1u);
}

}  // namespace
}  // namespace norvane_view
