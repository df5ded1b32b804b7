/*
 * Picks the version of the writer's loops to run. Build macros decide which versions are
 * candidates, processor checks drop those that cannot run here, and row_kernels keeps the last one
 * left.
 */
#include "header_out/row_kernels.h"

#include "platform/host_facts/host_facts.h"

namespace norvane {

const RowKernels kScalarRowKernels = {"scalar", pack_colour_pairs_scalar, format_constants_scalar};

namespace {

// On 32-bit ARM the NEON version is built for processors that may lack NEON.
#if defined(NORVANE_ROW_KERNELS_NEON) && defined(__arm__)
bool has_neon() {
#if defined(__ARM_NEON)
  return true;
#else
  return processor_has_neon();
#endif
}
#endif

}  // namespace

std::vector<const RowKernels*> runnable_row_kernels() {
  std::vector<const RowKernels*> kernels = {&kScalarRowKernels};
#if defined(NORVANE_ROW_KERNELS_X86)
  __builtin_cpu_init();
  // The order matters: narrower versions go in first because row_kernels takes the back of the
  // list.
  if (__builtin_cpu_supports("sse2")) kernels.push_back(&kSse2RowKernels);
  if (__builtin_cpu_supports("ssse3")) kernels.push_back(&kSsse3RowKernels);
  if (__builtin_cpu_supports("avx2")) kernels.push_back(&kAvx2RowKernels);
#endif
#if defined(NORVANE_ROW_KERNELS_NEON)
#if defined(__arm__)
  if (has_neon()) kernels.push_back(&kNeonRowKernels);
#else
  kernels.push_back(&kNeonRowKernels);
#endif
#endif
#if defined(NORVANE_ROW_KERNELS_SIMD128)
  kernels.push_back(&kSimd128RowKernels);
#endif
  return kernels;
}

// The static is set on the first call only, and the chosen pointer outlives the temporary vector
// because the kernels are namespace-scope constants.
const RowKernels& row_kernels() {
  // The last runnable one is the widest.
  static const RowKernels* const chosen = runnable_row_kernels().back();
  return *chosen;
}

}  // namespace norvane
