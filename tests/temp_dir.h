#ifndef NORVANE_TESTS_TEMP_DIR_H_
#define NORVANE_TESTS_TEMP_DIR_H_

#include <filesystem>
#include <string>

namespace norvane_test {

/// A fresh, empty folder that is removed with everything in it at the end
/// of its scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// `name` inside the folder, as a string.
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace norvane_test

#endif  // NORVANE_TESTS_TEMP_DIR_H_
