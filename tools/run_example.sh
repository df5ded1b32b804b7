#!/usr/bin/env bash
# Builds norvane and converts the bundled 24-bit example into
# examples/ship24.h. It runs in the bitmap's folder on the bare name, so the
# macro is SHIP24; from elsewhere the path would be part of the macro name.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh cmake make g++
cmake --preset default
# The converter alone, on every core: the example needs nothing else.
cmake --build --preset default -j "$(nproc)" --target norvane
(cd examples && ../build/default/norvane ship24.bmp)
echo
cat examples/ship24.h
