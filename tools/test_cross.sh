#!/usr/bin/env bash
# Builds the converter, norvane-view and their tests for 32-bit ARM, 64-bit
# ARM and big-endian s390x Linux with Debian's cross compilers, and runs the
# unit and end-to-end tests of each under qemu-user.
#
#   bash tools/test_cross.sh [--build-only | --test-only] [PRESET...]   (default: all three)
#
# --build-only configures and builds each lane, --test-only runs the tests of
# lanes built before; tools/test_all.sh builds the lanes it runs while the
# page's tests leave the cores idle.
set -euo pipefail
cd "$(dirname "$0")/.."
steps=all
case "${1:-}" in
  --build-only) steps=build; shift ;;
  --test-only) steps=test; shift ;;
esac
# Each g++-<triplet> brings its target's C and C++ libraries, static ones too.
[ "$steps" = test ] || bash tools/install_deps.sh cmake make g++ googletest libcli11-dev libstb-dev qemu-user \
  g++-arm-linux-gnueabihf g++-aarch64-linux-gnu g++-s390x-linux-gnu
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(arm-linux-gnueabihf aarch64-linux-gnu s390x-linux-gnu)
jobs=$(nproc)

lane() {
  local preset=$1
  if [ "$steps" != test ]; then
    cmake --preset "$preset" && cmake --build --preset "$preset" -j "$jobs" || return 1
  fi
  if [ "$steps" != build ]; then
    ctest --preset "$preset" -j "$jobs" || return 1
  fi
}

# One lane after another: on two cores, side by side they take as long. A
# failing lane does not stop the others.
failed=()
for preset in "${presets[@]}"; do
  start=$SECONDS
  if lane "$preset"; then
    echo "$preset: $steps steps done in $((SECONDS - start)) s"
  else
    failed+=("$preset")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed: ${failed[*]}" >&2
  exit 1
fi
