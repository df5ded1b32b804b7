// The resources linked into norvane.exe and norvane-view.exe, read from the
// files as the Windows loader and Explorer find them: the application
// manifest and the version.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/bmp_builder.h"
#include "tests/e2e_fixture.h"

namespace norvane_test {
namespace {

// Reads little-endian numbers from a PE image; any read past the end marks
// the image bad instead of failing there.
struct Image {
  std::string bytes;
  bool bad = false;

  std::uint32_t number(std::size_t at, std::size_t size) {
    if (at > bytes.size() || bytes.size() - at < size) {
      bad = true;
      return 0;
    }
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
  }
  std::uint32_t u16(std::size_t at) { return number(at, 2); }
  std::uint32_t u32(std::size_t at) { return number(at, 4); }
};

// The file offset of a relative virtual address, through the section table.
std::size_t file_offset(Image* image, std::uint32_t rva) {
  const std::size_t pe = image->u32(0x3C);
  const std::size_t sections = pe + 24 + image->u16(pe + 20);
  for (std::uint32_t i = 0, n = image->u16(pe + 6); i < n && !image->bad; ++i) {
    const std::size_t section = sections + 40 * i;
    const std::uint32_t start = image->u32(section + 12), size = image->u32(section + 8);
    if (rva >= start && rva - start < size) return image->u32(section + 20) + (rva - start);
  }
  image->bad = true;
  return 0;
}

// The data of resource `type`/`id` in its first language, as the loader
// finds it; empty when there is none.
std::string find_resource(Image* image, std::uint32_t type, std::uint32_t id) {
  const std::size_t pe = image->u32(0x3C);
  if (image->u32(pe) != 0x4550 || image->u16(pe + 24) != 0x20B) return "";  // "PE", PE32+
  const std::size_t root = file_offset(image, image->u32(pe + 24 + 112 + 2 * 8));  // directory 2
  // Each level: the entry with this number, then (for the language) the first.
  std::size_t directory = root;
  for (const std::uint32_t wanted : {type, id, 0u}) {
    const std::uint32_t named = image->u16(directory + 12), numbered = image->u16(directory + 14);
    std::size_t found = 0;
    for (std::uint32_t i = 0; i < named + numbered && !image->bad; ++i) {
      const std::size_t entry = directory + 16 + 8 * i;
      if (wanted != 0 && image->u32(entry) != wanted) continue;
      found = root + (image->u32(entry + 4) & 0x7FFFFFFFu);
      break;
    }
    if (found == 0 || image->bad) return "";
    directory = found;
  }
  const std::size_t data = file_offset(image, image->u32(directory));
  const std::size_t size = image->u32(directory + 4);
  if (image->bad || data > image->bytes.size() || image->bytes.size() - data < size) return "";
  return image->bytes.substr(data, size);
}

// A string value of a version resource, found by its key (both UTF-16 there);
// its characters are taken to be ASCII.
std::string version_string(const std::string& version, const std::string& key) {
  std::string wide_key;
  for (char c : key + '\0') wide_key += std::string{c, '\0'};
  std::size_t at = version.find(wide_key);
  if (at == std::string::npos) return "<no " + key + ">";
  at = (at + wide_key.size() + 3) / 4 * 4;  // The value starts on a 32-bit boundary.
  std::string value;
  for (; at + 1 < version.size() && (version[at] != '\0' || version[at + 1] != '\0'); at += 2) {
    value += version[at];
  }
  return value;
}

// The executables of the Windows build, each with its own version strings.
struct Executable {
  std::string file;
  std::string original_name;
  std::string description;
};

class WindowsResources : public EndToEnd {
 protected:
  void SetUp() override {
    if (!windows_build()) GTEST_SKIP() << "a Windows executable holds these";
    executables_.push_back({executable(), "norvane.exe", "Converts a BMP image into a C header"});
#if NORVANE_WITH_VIEW
    executables_.push_back({(fs::path(executable()).parent_path() / "norvane-view.exe").string(), "norvane-view.exe",
                            "Draws the picture that a norvane header holds"});
#endif
  }
  std::vector<Executable> executables_;
};

TEST_F(WindowsResources, ManifestSetsTheUtf8CodePageAndLongPaths) {
  for (const Executable& exe : executables_) {
    SCOPED_TRACE(exe.original_name);
    Image image{read_file(exe.file)};
    // Resource 1 of type RT_MANIFEST (24) is the one applied to an executable.
    const std::string manifest = find_resource(&image, 24, 1);
    EXPECT_FALSE(manifest.empty());
    for (const char* entry : {
             "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>",
             "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true</longPathAware>",
             "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",  // Windows 10 and 11
             "version=\"" NORVANE_VERSION ".0\"",
         }) {
      EXPECT_NE(manifest.find(entry), std::string::npos) << entry << "\nin\n" << manifest;
    }
  }
}

TEST_F(WindowsResources, VersionResourceCarriesTheProjectVersion) {
  unsigned major = 0, minor = 0, patch = 0;
  ASSERT_EQ(std::sscanf(NORVANE_VERSION, "%u.%u.%u", &major, &minor, &patch), 3);
  for (const Executable& exe : executables_) {
    SCOPED_TRACE(exe.original_name);
    Image image{read_file(exe.file)};
    // Resource 1 of type RT_VERSION (16).
    const std::string version = find_resource(&image, 16, 1);
    // The fixed part: its signature, then the file and product versions as
    // two 32-bit halves each.
    const std::size_t fixed = version.find(std::string("\xBD\x04\xEF\xFE", 4));
    if (fixed == std::string::npos) {
      ADD_FAILURE() << "no version resource";
      continue;
    }
    Image numbers{version.substr(fixed)};
    for (const std::size_t at : {8u, 16u}) {
      EXPECT_EQ(numbers.u32(at), major << 16 | minor) << at;
      EXPECT_EQ(numbers.u32(at + 4), patch << 16) << at;
    }
    EXPECT_FALSE(numbers.bad);
    EXPECT_EQ(version_string(version, "ProductName"), "norvane");
    EXPECT_EQ(version_string(version, "FileVersion"), NORVANE_VERSION);
    EXPECT_EQ(version_string(version, "ProductVersion"), NORVANE_VERSION);
    EXPECT_EQ(version_string(version, "OriginalFilename"), exe.original_name);
    EXPECT_EQ(version_string(version, "FileDescription"), exe.description);
    EXPECT_EQ(version_string(version, "LegalCopyright").rfind("Copyright (C) ", 0), 0u);
  }
}

}  // namespace
}  // namespace norvane_test
