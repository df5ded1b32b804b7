#!/usr/bin/env bash
# Builds norvane and converts the bundled 24-bit example into examples/ship24.h.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh cmake make g++
cmake --preset default -DNORVANE_BUILD_TESTS=OFF
cmake --build --preset default
./build/default/norvane examples/ship24.bmp
echo
cat examples/ship24.h
