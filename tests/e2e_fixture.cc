/*
 * Runs the program under test in a temporary folder and compares its output, exit status and the
 * files it leaves. read_e2e_flags fills one shared set of options from the command line, and
 * command_line turns them into the command that run_program starts. The options must therefore be
 * read before the first run. Tests put their inputs in the folder, call run, and check the result
 * with expect_outcome, content and files.
 */
#include "tests/e2e_fixture.h"

#include <cstdio>

#include "tests/bmp_builder.h"

namespace norvane_test {

Options& options() {
  static Options o;
  return o;
}

std::string native(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += line_end();
    } else {
      out += c;
    }
  }
  return out;
}

// The build tree may lie in a folder that only its owner can enter; a run as
// another user gets a copy of the executable in a folder open to everyone.
const std::string& executable_for_anyone() {
  // Declared before `copy`, so the folder exists when the copy is made. Both are initialised once,
  // on the first call, and later calls reuse the same executable.
  static TempDir folder;
  static const std::string copy = [] {
    const fs::path target = folder.path() / fs::path(executable()).filename();
    fs::copy_file(executable(), target);
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    return target.string();
  }();
  return copy;
}

// The order matters: the runner starts the emulator, which starts the program, and the arguments
// come last. An empty wrapper is left out.
std::vector<std::string> command_line(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> command;
  if (!runner().empty()) command.push_back(runner());
  if (!emulator().empty()) command.push_back(emulator());
  command.push_back(program);
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

ProcessResult ProgramTest::run_program(const std::vector<std::string>& args, const ChildSetup& setup) {
  return run_process(dir_.path().string(),
                     command_line(setup.as_unprivileged_user ? executable_for_anyone() : executable(), args), setup);
}

void ProgramTest::put(const std::string& name, const Bytes& bytes) { write_file(dir_.file(name), bytes); }

void ProgramTest::put_text(const std::string& name, const std::string& text) {
  put(name, Bytes(text.begin(), text.end()));
}

std::string ProgramTest::content(const std::string& name) { return read_file(dir_.file(name)); }

std::set<std::string> ProgramTest::files() {
  std::set<std::string> names;
  // Folders are listed as well as files. Paths are relative with forward slashes, so expected
  // names such as locked/pic.h hold on any platform.
  for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
    names.insert(entry.path().lexically_relative(dir_.path()).generic_string());
  }
  return names;
}

std::map<std::string, std::string> ProgramTest::snapshot() {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
    // A folder has no content to read, so it is marked with a slash.
    contents[entry.path().lexically_relative(dir_.path()).generic_string()] =
        entry.is_directory() ? "/" : read_file(entry.path().string());
  }
  return contents;
}

ProcessResult EndToEnd::run(const std::vector<std::string>& args, const ChildSetup& setup) {
  ProcessResult result = run_program(args, setup);
  // The program prints only on standard output; a runner may chatter.
  if (runner().empty()) {
    EXPECT_EQ(result.err, "");
  }
  return result;
}

// The output must equal `message` exactly, so a trailing newline would fail. A signal of 0 means
// the process was not ended by one.
void EndToEnd::expect_outcome(const ProcessResult& result, const std::string& message, int status) {
  EXPECT_EQ(result.out, message);
  EXPECT_EQ(result.status, status);
  EXPECT_EQ(result.signal, 0);
}

// Two rows of eight 4-bit pixels take 4 bytes each. The positive height means the row starting
// 0x11 is the bottom one, which is why small_4bit_header lists the 0xAA row first.
Bytes small_4bit() { return make_bmp(8, 2, 4, {0x11, 0x22, 0x33, 0x44, 0xAA, 0xBB, 0xCC, 0xDD}, 16); }

std::string small_4bit_header(const std::string& macro) {
  return native("#define " + macro + " { \\\n0xAA, 0xBB, 0xCC, 0xDD, \\\n0x11, 0x22, 0x33, 0x44, \\\n}\n");
}

// GoogleTest must have parsed the command line first: it removes its own flags, which would
// otherwise be refused here as unknown, and sets the list_tests flag read below.
bool read_e2e_flags(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // rfind with position 0 matches only at the start, so this tests for a prefix without
    // searching the rest.
    if (arg.rfind("--exe=", 0) == 0) {
      options().exe = std::filesystem::absolute(arg.substr(6)).string();
    } else if (arg.rfind("--runner=", 0) == 0) {
      const std::string runner = arg.substr(9);
      // A path is made absolute, since the tests run in folders of their own.
      options().runner =
          runner.find('/') == std::string::npos ? runner : std::filesystem::absolute(runner).string();
    } else if (arg.rfind("--emulator=", 0) == 0) {
      options().emulator = arg.substr(11);
    } else if (arg == "--line-end=crlf") {
      options().crlf = true;
    } else {
      std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
      return false;
    }
  }
  // Listing the tests runs none of them, so it works without an executable.
  if (options().exe.empty() && !::testing::GTEST_FLAG(list_tests)) {
    std::fprintf(stderr, "usage: %s --exe=PATH [--runner=PATH] [--emulator=PATH] [--line-end=crlf]\n", argv[0]);
    return false;
  }
  return true;
}

}  // namespace norvane_test
