# Cross-compiles for 64-bit ARM Linux (Debian arm64) with Debian's
# g++-aarch64-linux-gnu; tests run under qemu-aarch64.
set(NORVANE_CROSS_TRIPLET aarch64-linux-gnu)
set(NORVANE_CROSS_PROCESSOR aarch64)
set(NORVANE_QEMU_CPU aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux.cmake)
