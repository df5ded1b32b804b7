#ifndef NORVANE_TESTS_E2E_FIXTURE_H_
#define NORVANE_TESTS_E2E_FIXTURE_H_

// Runs the built executable as a user would: in a fresh folder, with real
// files, checking what it prints, its exit status and which files exist after.
//
// Flags after GoogleTest's own: --exe=PATH (the executable under test),
// --runner=PATH (a program to run it under, such as a Wine wrapper),
// --emulator=PATH (a user-mode emulator for a build for another CPU, which
// runs it in the same process, so that limits, signals and the user reach it)
// and --line-end=crlf (the build writes Windows line ends).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/process.h"
#include "tests/temp_dir.h"

// Set under AddressSanitizer, whose shadow memory no address-space limit leaves room for.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NORVANE_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define NORVANE_ADDRESS_SANITIZER 1
#endif

namespace norvane_test {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct Options {
  std::string exe;
  std::string runner;
  std::string emulator;
  bool crlf = false;
};
Options& options();

inline const std::string& executable() { return options().exe; }
inline const std::string& runner() { return options().runner; }
inline const std::string& emulator() { return options().emulator; }
inline bool windows_build() { return options().crlf; }
inline const char* line_end() { return options().crlf ? "\r\n" : "\n"; }

/// Text whose lines end in "\n", with the build's native line end instead.
std::string native(const std::string& text);

/// A copy of the executable in a folder that every user may enter.
const std::string& executable_for_anyone();

/// The command that starts `program` with `args`: under the runner or the
/// emulator where there is one.
std::vector<std::string> command_line(const std::string& program, const std::vector<std::string>& args);

constexpr char kUsage[] = "Usage: norvane.exe  [input file name]";

class EndToEnd : public ::testing::Test {
 protected:
  /// Runs the program in the test folder with `args`.
  ProcessResult run(const std::vector<std::string>& args, const ChildSetup& setup = ChildSetup());

  void put(const std::string& name, const Bytes& bytes);
  std::string content(const std::string& name);
  /// Every file and folder below the test folder, relative to it.
  std::set<std::string> files();
  void expect_outcome(const ProcessResult& result, const std::string& message, int status);

  TempDir dir_;
};

}  // namespace norvane_test

#endif  // NORVANE_TESTS_E2E_FIXTURE_H_
