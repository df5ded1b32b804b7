#!/usr/bin/env bash
# Installs what the tests need where it is missing, builds, and runs every
# test: the Linux build, then the Windows build (norvane.exe) under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh cmake make g++ libgtest-dev googletest \
  g++-mingw-w64-x86-64 wine wine64 util-linux
jobs=$(nproc)

# The Windows build first: the Linux end-to-end tests drive its norvane.exe too.
cmake --preset windows
cmake --build --preset windows -j "$jobs"
cmake --preset default -DNORVANE_WINDOWS_BUILD="$PWD/build/windows"
cmake --build --preset default -j "$jobs"

ctest --preset default -j "$jobs"
ctest --preset windows -j "$jobs"
