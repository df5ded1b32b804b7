/*
 * Checks expand_command_line against real files: the fixture fills a temporary directory and makes
 * it the current one, so relative patterns are looked up there. Each test passes arguments through
 * expand and compares the whole list, order included.
 */
#include "platform/arguments.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/bmp_builder.h"
#include "tests/temp_dir.h"

namespace norvane {
namespace {

class ExpandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    for (const char* name : {"ship.bmp", "boat.bmp", "notes.txt"}) norvane_test::write_file(name, {});
    std::filesystem::create_directory("sprites");
    norvane_test::write_file("sprites/hero.bmp", {});
  }
  // Runs before dir_ is destroyed, so the process has left that directory by then.
  void TearDown() override { std::filesystem::current_path(previous_); }

  // Taking args by value gives writable strings that outlive the call; argv[0] is a placeholder,
  // since expansion starts at index 1.
  std::vector<std::string> expand(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("norvane")};
    for (std::string& a : args) argv.push_back(&a[0]);
    return expand_command_line(static_cast<int>(argv.size()), argv.data());
  }

  norvane_test::TempDir dir_;
  std::filesystem::path previous_;
};

TEST_F(ExpandTest, PatternsBecomeTheirSortedMatches) {
  using V = std::vector<std::string>;
  EXPECT_EQ(expand({"*.bmp"}), (V{"boat.bmp", "ship.bmp"}));
  EXPECT_EQ(expand({"sh?p*"}), (V{"ship.bmp"}));
  // Only the last part is matched; a pattern in a folder part stays as typed.
  EXPECT_EQ(expand({"sprites/h*.bmp"}), (V{"sprites/hero.bmp"}));
  EXPECT_EQ(expand({"spr*/h*.bmp"}), (V{"spr*/h*.bmp"}));
  EXPECT_EQ(expand({"spr*/hero.bmp"}), (V{"spr*/hero.bmp"}));
  // The typed "./" is put back before each match.
  EXPECT_EQ(expand({"./s*.bmp"}), (V{"./ship.bmp"}));
  EXPECT_EQ(expand({"*.gif"}), (V{"*.gif"}));
  EXPECT_EQ(expand({"ship.bmp", "x?"}), (V{"ship.bmp", "x?"}));
  EXPECT_EQ(expand({}), V{});
  // Brackets are literal: the star starts a search, but no name begins with "[sb]".
  EXPECT_EQ(expand({"[sb]*.bmp"}), (V{"[sb]*.bmp"}));
}

TEST_F(ExpandTest, AbsolutePatterns) {
  const std::string root = dir_.path().string();
  EXPECT_EQ(expand({root + "/sprites/*"}), std::vector<std::string>{root + "/sprites/hero.bmp"});
}

}  // namespace
}  // namespace norvane
