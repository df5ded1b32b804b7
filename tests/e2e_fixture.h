#ifndef NORVANE_TESTS_E2E_FIXTURE_H_
#define NORVANE_TESTS_E2E_FIXTURE_H_

// Runs a built executable as a user would: in a fresh folder, with real
// files, checking what it prints, its exit status and which files exist after.
// The converter's end-to-end tests and the view's share it.
//
// Flags after GoogleTest's own (read by norvane_e2e_main): --exe=PATH (the
// executable under test), --runner=PATH (a program to run it under, such as a
// Wine wrapper), --emulator=PATH (a user-mode emulator for a build for another
// CPU, which runs it in the same process, so that limits, signals and the user
// reach it) and --line-end=crlf (the build writes Windows line ends).

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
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

/// Reads the flags above from the arguments GoogleTest left; false with a
/// usage text on standard error when they do not name an executable.
bool read_e2e_flags(int argc, char** argv);

/// The command that starts `program` with `args`: under the runner or the
/// emulator where there is one.
std::vector<std::string> command_line(const std::string& program, const std::vector<std::string>& args);

/// The executable under test, run in a test folder of its own.
class ProgramTest : public ::testing::Test {
 protected:
  /// Runs the program in the test folder with `args`, under the runner if any.
  ProcessResult run_program(const std::vector<std::string>& args, const ChildSetup& setup = ChildSetup());

  void put(const std::string& name, const Bytes& bytes);
  void put_text(const std::string& name, const std::string& text);
  std::string content(const std::string& name);
  /// Every file and folder below the test folder, relative to it.
  std::set<std::string> files();
  /// Every file below the test folder with its content, "/" for a folder.
  std::map<std::string, std::string> snapshot();

  TempDir dir_;
};

constexpr char kUsage[] = "Usage: norvane.exe  [input file name]";

/// The converter under test.
class EndToEnd : public ProgramTest {
 protected:
  /// Runs the converter with `args`; it prints nothing on standard error.
  ProcessResult run(const std::vector<std::string>& args, const ChildSetup& setup = ChildSetup());

  void expect_outcome(const ProcessResult& result, const std::string& message, int status);
};

/// An 8x2 4-bit image whose stored rows hold 11 22 33 44 (bottom) and AA BB CC DD (top).
Bytes small_4bit();

/// The header the converter writes for small_4bit() under `macro`.
std::string small_4bit_header(const std::string& macro);

}  // namespace norvane_test

#endif  // NORVANE_TESTS_E2E_FIXTURE_H_
