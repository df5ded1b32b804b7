#include "header_out/row_kernels.h"

#include <gtest/gtest.h>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#define NORVANE_GUARD_PAGES 1
#endif

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace norvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every width from 1 to 67, and those around each vector version's block
// (16, 32 and 64 pixels or bytes) and its multiples, and a long row.
std::vector<std::size_t> widths() {
  std::vector<std::size_t> all;
  for (std::size_t w = 1; w <= 67; ++w) all.push_back(w);
  for (std::size_t block : {96, 127, 128, 129, 160, 191, 192, 193, 255, 256, 257, 383, 384, 385, 4095, 4096, 4097}) {
    all.push_back(block);
  }
  return all;
}

Bytes random_bytes(std::size_t size, std::mt19937& random) {
  Bytes bytes(size);
  for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

std::vector<const RowKernels*> vector_kernels() {
  std::vector<const RowKernels*> kernels = runnable_row_kernels();
  kernels.erase(kernels.begin());
  return kernels;
}

// The versions this build holds, in the order they are tried, whether or
// not this processor runs them.
std::vector<std::string> built_kernel_names() {
  std::vector<std::string> names = {"scalar"};
#if defined(NORVANE_ROW_KERNELS_X86)
  names.insert(names.end(), {"sse2", "ssse3", "avx2"});
#endif
#if defined(NORVANE_ROW_KERNELS_NEON)
  names.push_back("neon");
#endif
#if defined(NORVANE_ROW_KERNELS_SIMD128)
  names.push_back("simd128");
#endif
  return names;
}

TEST(RowKernelsTest, ScalarComesFirstAndTheChosenOneIsTheWidest) {
  const std::vector<const RowKernels*> kernels = runnable_row_kernels();
  ASSERT_FALSE(kernels.empty());
  EXPECT_STREQ(kernels.front()->name, "scalar");
  EXPECT_EQ(&row_kernels(), kernels.back());
  // x86-64 always has SSE2, 64-bit ARM always NEON, and the module's engines
  // SIMD128; i686 and 32-bit ARM may lack theirs.
#if (defined(NORVANE_ROW_KERNELS_X86) && defined(__x86_64__)) || defined(NORVANE_ROW_KERNELS_SIMD128) || \
    (defined(NORVANE_ROW_KERNELS_NEON) && !defined(__arm__))
  EXPECT_GT(kernels.size(), 1u) << "this build has vector versions this host always runs";
#endif
  // The runnable ones are the built ones less those this processor lacks,
  // in the same order; the log names both, so that a lane that tests fewer
  // versions than it builds says so.
  std::string tested;
  std::string skipped;
  std::size_t next = 0;
  for (const std::string& name : built_kernel_names()) {
    if (next < kernels.size() && name == kernels[next]->name) {
      tested += " " + name;
      ++next;
    } else {
      skipped += " " + name;
    }
  }
  EXPECT_EQ(next, kernels.size()) << "a runnable version this build does not list";
  std::printf("row kernels tested:%s; built but not run on this processor:%s\n", tested.c_str(),
              skipped.empty() ? " none" : skipped.c_str());
  RecordProperty("row_kernels", tested);
  RecordProperty("row_kernels_skipped", skipped);
}

TEST(RowKernelsTest, PacksAsTheScalarVersionDoes) {
  std::mt19937 random(25);
  for (const RowKernels* kernels : vector_kernels()) {
    for (std::size_t width : widths()) {
      // The row fills its buffer exactly, so that a read past it is caught
      // by the sanitizers; a sentinel after the output catches a write past it.
      for (int round = 0; round < 4; ++round) {
        const Bytes row = random_bytes(3 * width, random);
        const std::size_t pairs = width / 2;
        Bytes expected(pairs + 1, 0xA5);
        Bytes got(pairs + 1, 0xA5);
        pack_colour_pairs_scalar(row.data(), pairs, expected.data());
        kernels->pack_colour_pairs(row.data(), pairs, got.data());
        ASSERT_EQ(got, expected) << kernels->name << ", width " << width;
      }
    }
  }
}

TEST(RowKernelsTest, PacksEveryChannelRangeAtEveryPosition) {
  // Each channel byte from the four ranges that decide a code, in turn at
  // every offset of a 64-pixel block.
  const std::uint8_t ranges[] = {0x3F, 0x40, 0x80, 0xC0, 0x00, 0x7F, 0xBF, 0xFF};
  Bytes row(3 * 130);
  for (std::size_t i = 0; i < row.size(); ++i) row[i] = ranges[(i * 5 + i / 7) % 8];
  for (const RowKernels* kernels : vector_kernels()) {
    for (std::size_t shift = 0; shift < 8; ++shift) {
      Bytes shifted(row.begin() + static_cast<std::ptrdiff_t>(6 * shift), row.end());
      Bytes want(65 - shift);
      Bytes got(65 - shift);
      pack_colour_pairs_scalar(shifted.data(), want.size(), want.data());
      kernels->pack_colour_pairs(shifted.data(), got.size(), got.data());
      ASSERT_EQ(got, want) << kernels->name << ", shift " << shift;
    }
  }
}

TEST(RowKernelsTest, FormatsAsTheScalarVersionDoes) {
  std::mt19937 random(52);
  for (const RowKernels* kernels : vector_kernels()) {
    for (std::size_t count : widths()) {
      const Bytes bytes = random_bytes(count, random);
      // Past the constants and their slack the text must stay untouched.
      const std::size_t used = kConstantChars * count;
      std::string expected(used + kConstantSlack + 16, '#');
      std::string got(expected);
      format_constants_scalar(bytes.data(), count, &expected[0]);
      kernels->format_constants(bytes.data(), count, &got[0]);
      ASSERT_EQ(got.substr(0, used), expected.substr(0, used)) << kernels->name << ", count " << count;
      ASSERT_EQ(got.substr(used + kConstantSlack), std::string(16, '#')) << kernels->name << ", count " << count;
    }
  }
}

#if defined(NORVANE_GUARD_PAGES)
// Rows whose bytes end where an unreadable page begins, as the last row of a
// large mapped pixel array may: a read past one faults in every lane, the
// emulated ones and those without the sanitizers too.
TEST(RowKernelsTest, ReadsNothingPastARowThatEndsAtAPage) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t readable = (3 * 4097 + page - 1) / page * page;
  void* region = mmap(nullptr, readable + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(region, MAP_FAILED);
  auto* start = static_cast<std::uint8_t*>(region);
  ASSERT_EQ(mprotect(start + readable, page, PROT_NONE), 0);
  std::mt19937 random(7);
  for (std::size_t i = 0; i < readable; ++i) start[i] = static_cast<std::uint8_t>(random());
  std::uint8_t* const end = start + readable;
  for (const RowKernels* kernels : runnable_row_kernels()) {
    for (std::size_t width : widths()) {
      const std::size_t pairs = width / 2;
      Bytes want(pairs), got(pairs);
      pack_colour_pairs_scalar(end - 6 * pairs, pairs, want.data());
      kernels->pack_colour_pairs(end - 6 * pairs, pairs, got.data());
      ASSERT_EQ(got, want) << kernels->name << ", width " << width;
      std::string text(kConstantChars * width + kConstantSlack, '\0');
      std::string expected(text);
      format_constants_scalar(end - width, width, &expected[0]);
      kernels->format_constants(end - width, width, &text[0]);
      ASSERT_EQ(text.substr(0, kConstantChars * width), expected.substr(0, kConstantChars * width))
          << kernels->name << ", count " << width;
    }
  }
  munmap(region, readable + page);
}
#endif

TEST(RowKernelsTest, FormatsEveryByteValue) {
  Bytes all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  for (const RowKernels* kernels : runnable_row_kernels()) {
    std::string text(256 * kConstantChars + kConstantSlack, '\0');
    kernels->format_constants(all.data(), all.size(), &text[0]);
    for (int i = 0; i < 256; ++i) {
      char want[7];
      std::snprintf(want, sizeof want, "0x%02X, ", i);
      ASSERT_EQ(text.substr(kConstantChars * static_cast<std::size_t>(i), kConstantChars), want)
          << kernels->name << ", byte " << i;
    }
  }
}

}  // namespace
}  // namespace norvane
