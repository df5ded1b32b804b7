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

std::vector<std::string> command_line(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> command;
  if (!runner().empty()) command.push_back(runner());
  if (!emulator().empty()) command.push_back(emulator());
  command.push_back(program);
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

ProcessResult EndToEnd::run(const std::vector<std::string>& args, const ChildSetup& setup) {
  const std::vector<std::string> command =
      command_line(setup.as_unprivileged_user ? executable_for_anyone() : executable(), args);
  ProcessResult result = run_process(dir_.path().string(), command, setup);
  // The program prints only on standard output; a runner may chatter.
  if (runner().empty()) {
    EXPECT_EQ(result.err, "");
  }
  return result;
}

void EndToEnd::put(const std::string& name, const Bytes& bytes) { write_file(dir_.file(name), bytes); }

std::string EndToEnd::content(const std::string& name) { return read_file(dir_.file(name)); }

std::set<std::string> EndToEnd::files() {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
    names.insert(entry.path().lexically_relative(dir_.path()).generic_string());
  }
  return names;
}

void EndToEnd::expect_outcome(const ProcessResult& result, const std::string& message, int status) {
  EXPECT_EQ(result.out, message);
  EXPECT_EQ(result.status, status);
  EXPECT_EQ(result.signal, 0);
}

}  // namespace norvane_test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  namespace t = norvane_test;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--exe=", 0) == 0) {
      t::options().exe = std::filesystem::absolute(arg.substr(6)).string();
    } else if (arg.rfind("--runner=", 0) == 0) {
      const std::string runner = arg.substr(9);
      // A path is made absolute, since the tests run in folders of their own.
      t::options().runner =
          runner.find('/') == std::string::npos ? runner : std::filesystem::absolute(runner).string();
    } else if (arg.rfind("--emulator=", 0) == 0) {
      t::options().emulator = arg.substr(11);
    } else if (arg == "--line-end=crlf") {
      t::options().crlf = true;
    } else {
      std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
      return 2;
    }
  }
  if (t::options().exe.empty() && !::testing::GTEST_FLAG(list_tests)) {
    std::fprintf(stderr, "usage: %s --exe=PATH [--runner=PATH] [--emulator=PATH] [--line-end=crlf]\n", argv[0]);
    return 2;
  }
  return RUN_ALL_TESTS();
}
