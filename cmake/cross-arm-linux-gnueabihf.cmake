# Cross-compiles for 32-bit ARM Linux, hard-float (Debian armhf, Raspberry Pi
# OS 32-bit), with Debian's g++-arm-linux-gnueabihf; tests run under qemu-arm.
set(NORVANE_CROSS_TRIPLET arm-linux-gnueabihf)
set(NORVANE_CROSS_PROCESSOR arm)
set(NORVANE_QEMU_CPU arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross-linux.cmake)
