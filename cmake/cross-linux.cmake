# Cross-compiles for Linux on another CPU with Debian's cross compilers
# (g++-<triplet>), linked statically so that the executables need nothing of
# the target's own libraries. Included by cmake/cross-<triplet>.cmake, which
# sets NORVANE_CROSS_TRIPLET, NORVANE_CROSS_PROCESSOR and NORVANE_QEMU_CPU.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${NORVANE_CROSS_PROCESSOR})

find_program(CMAKE_CXX_COMPILER NAMES ${NORVANE_CROSS_TRIPLET}-g++ REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${NORVANE_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The linker notes that GoogleTest's result streaming (getaddrinfo) and the
# tests' look-up of the user "nobody" (getpwnam) want glibc's shared
# libraries at run time: the streaming is never used, and glibc answers that
# look-up from /etc/passwd on its own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The tests run under Debian's qemu-user (qemu-<cpu>) where it is installed;
# a build without the tests (NORVANE_BUILD_TESTS=OFF) does not need it.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(NORVANE_QEMU qemu-${NORVANE_QEMU_CPU})
  if(NORVANE_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${NORVANE_QEMU})
  endif()
endif()
