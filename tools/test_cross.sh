#!/usr/bin/env bash
# Builds the converter, norvane-view and their tests for 32-bit ARM, 64-bit
# ARM and big-endian s390x Linux with Debian's cross compilers, and runs the
# unit and end-to-end tests of each under qemu-user.
#
#   bash tools/test_cross.sh [PRESET...]   (default: all three)
set -euo pipefail
cd "$(dirname "$0")/.."
# Each g++-<triplet> brings its target's C and C++ libraries, static ones too.
bash tools/install_deps.sh cmake make g++ googletest libcli11-dev libstb-dev qemu-user \
  g++-arm-linux-gnueabihf g++-aarch64-linux-gnu g++-s390x-linux-gnu
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(arm-linux-gnueabihf aarch64-linux-gnu s390x-linux-gnu)
jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# Each lane configures, builds and runs its tests under the emulator, the
# three side by side: a lane waiting on the emulator or on one long compile
# leaves the cores to the others. Each prints its log when it ends.
lane() {
  local start=$SECONDS
  cmake --preset "$1" && cmake --build --preset "$1" -j "$jobs" && ctest --preset "$1" -j "$jobs" || return
  echo "$1: configured, built and tested in $((SECONDS - start)) s"
}
pids=()
for preset in "${presets[@]}"; do
  lane "$preset" >"$logs/$preset" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!presets[@]}"; do
  result=0
  wait "${pids[$i]}" || result=$?
  echo "=== ${presets[$i]}"
  cat "$logs/${presets[$i]}"
  [ "$result" -eq 0 ] || status=1
done
exit "$status"
