// The converter's names seen from outside: the header and macro named after
// the argument, and wildcards expanded as the Windows runtime expands them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/bmp_builder.h"
#include "tests/e2e_fixture.h"

namespace norvane_test {
namespace {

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
    std::string input;   // created with this name
    std::string argument;
    std::string output;  // relative to the test folder
    std::string macro;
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
  // The longest names a Linux file system takes: the temporary file beside
  // the header must not need a longer one.
  const std::string longest = std::string(251, 'n') + ".bmp";
  const std::string longest_header = std::string(251, 'n') + ".h";
  const std::string longest_macro(251, 'N');
  const std::string in_folder = "sprites/" + std::string(250, 'm') + ".bmp";
  const std::string in_folder_header = "sprites/" + std::string(250, 'm') + ".h";
  const std::string in_folder_macro = "SPRITES/" + std::string(250, 'M');
  if (!windows_build()) {
    cases.push_back({longest, longest, longest_header, longest_macro});
    cases.push_back({in_folder, in_folder, in_folder_header, in_folder_macro});
  }
  if (windows_build()) {
    cases.push_back({"sprites/villain.bmp", "sprites\\villain.bmp", "sprites/villain.h", "SPRITES\\VILLAIN"});
    // Wine shows the POSIX root as drive Z:; the drive and the whole folder
    // part stay in the cut name.
    std::string drive_argument = "Z:" + dir_.path().string() + "/drive.bmp";
    for (char& c : drive_argument) c = c == '/' ? '\\' : c;
    std::string drive_macro = drive_argument.substr(0, drive_argument.find('.'));
    for (char& c : drive_macro) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    cases.push_back({"drive.bmp", drive_argument, "drive.h", drive_macro});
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

}  // namespace
}  // namespace norvane_test
