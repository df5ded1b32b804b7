#ifndef NORVANE_HEADER_OUT_ROW_KERNELS_H_
#define NORVANE_HEADER_OUT_ROW_KERNELS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace norvane {

/// Characters of one constant, "0xHH, ".
constexpr std::size_t kConstantChars = 6;
/// Bytes that format_constants may write past the constants' end.
constexpr std::size_t kConstantSlack = 8;

/// The writer's two inner loops, in one instruction set's version. Every
/// version gives the same bytes as the scalar one.
struct RowKernels {
  /// The instruction set's name, for tests and benchmarks.
  const char* name;
  /// Reduces the `pairs` pixel pairs (6 bytes each) at `row` to one byte a
  /// pair at `out`, the left pixel's code in the low nibble; reads only those
  /// 6 * pairs bytes.
  void (*pack_colour_pairs)(const std::uint8_t* row, std::size_t pairs, std::uint8_t* out);
  /// Writes each of the `count` bytes as "0xHH, " at `out` and may write up
  /// to kConstantSlack bytes after the last constant.
  void (*format_constants)(const std::uint8_t* bytes, std::size_t count, char* out);
};

/// The fastest version this processor runs, chosen once, or the scalar one
/// in a build made with NORVANE_SCALAR.
const RowKernels& row_kernels();

/// Every version this build holds and this processor runs, the scalar one first.
std::vector<const RowKernels*> runnable_row_kernels();

/// The reference versions, which the others hand their last few bytes to.
void pack_colour_pairs_scalar(const std::uint8_t* row, std::size_t pairs, std::uint8_t* out);
/// See RowKernels::format_constants.
void format_constants_scalar(const std::uint8_t* bytes, std::size_t count, char* out);

/// Each version, defined where the build has it.
extern const RowKernels kScalarRowKernels;
extern const RowKernels kSse2RowKernels;
extern const RowKernels kSsse3RowKernels;
extern const RowKernels kAvx2RowKernels;
extern const RowKernels kNeonRowKernels;
extern const RowKernels kSimd128RowKernels;

}  // namespace norvane

#endif  // NORVANE_HEADER_OUT_ROW_KERNELS_H_
