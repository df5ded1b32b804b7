/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it with its
 * contents when the object is destroyed.
 */
#include "tests/temp_dir.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <system_error>

namespace norvane_test {

TempDir::TempDir() {
  static std::atomic<unsigned> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path candidate =
        std::filesystem::temp_directory_path() /
        ("norvane-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    std::error_code ec;
    // False for a name already taken as well as for an error; either way the next attempt uses a
    // new counter value.
    if (std::filesystem::create_directory(candidate, ec)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  // Without the owner's write permission the folder could not be emptied.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

}  // namespace norvane_test
