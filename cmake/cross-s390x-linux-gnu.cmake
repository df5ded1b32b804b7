# Cross-compiles for big-endian 64-bit s390x Linux with Debian's
# g++-s390x-linux-gnu; tests run under qemu-s390x.
set(NORVANE_CROSS_TRIPLET s390x-linux-gnu)
set(NORVANE_CROSS_PROCESSOR s390x)
set(NORVANE_QEMU_CPU s390x)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux.cmake)
