#!/usr/bin/env bash
# Installs what the tests need where it is missing, builds, and runs every
# test: the Linux build, the Windows build (norvane.exe) under Wine, the
# whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# a bounded run of the fuzzers, and the converter built with the writer's
# scalar loops alone against the end-to-end tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_deps.sh cmake make g++ libgtest-dev googletest libbenchmark-dev \
  g++-mingw-w64-x86-64 wine wine64 util-linux clang \
  man-db groff-base dpkg-dev lintian libcli11-dev libstb-dev imagemagick xxd python3 \
  gimp qemu-user g++-arm-linux-gnueabihf g++-aarch64-linux-gnu g++-s390x-linux-gnu gcc-arm-none-eabi
# The sanitizer and fuzzer runtimes must be those of the installed clang.
clang_major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
bash tools/install_deps.sh "libclang-rt-${clang_major}-dev"
jobs=$(nproc)
# Also for the builds that the tests make (a project bringing norvane in).
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs
# The Windows tests keep one wine server for the run; it goes with the run,
# as do the builds behind the page's tests (their own process group).
source tools/later_builds.sh
trap 'later_builds_stop
  WINEPREFIX="$PWD/build/windows/wineprefix" wineserver -k >/dev/null 2>&1 || true' EXIT
fuzz_seconds=${NORVANE_FUZZ_SECONDS:-30}
# The cross lanes of every run: 32-bit ARM (32-bit sizes, unsigned char, the
# NEON loops) and big-endian s390x. What 64-bit ARM adds, these and the host
# already hold; its lane runs on its own (tools/test_cross.sh aarch64-linux-gnu).
cross_lanes="arm-linux-gnueabihf s390x-linux-gnu"
# Each stage's start, in seconds since the run began, to tell where the time goes.
stage() { echo "== ${SECONDS} s: $*"; }

stage the converter alone and the example
# The program alone configures and builds without GoogleTest.
cmake --preset default -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
cmake --build --preset default -j "$jobs" --target norvane
# The README's first command, on that build: the example's header as expected.
bash tools/run_example.sh >/dev/null
cmp examples/ship24.h tests/golden/ship24.h

stage the Windows and dev builds, their programs
# The Windows build first: the Linux end-to-end tests drive its programs
# too. The page's tests need norvane.exe, norvane-view and norvane-prep;
# the rest of both builds comes behind them.
cmake --preset windows -DNORVANE_WEB_PAGE="$PWD/build/web/norvane.html"
cmake --build --preset windows -j "$jobs" --target norvane
cmake --preset dev -DNORVANE_WINDOWS_BUILD="$PWD/build/windows" -DNORVANE_WEB_PAGE="$PWD/build/web/norvane.html"
cmake --build --preset dev -j "$jobs" --target norvane-view norvane-prep
stage the browser page, with the builds of later stages behind it
# The page's tests mostly wait on the browsers, leaving the cores idle: the
# later stages' builds take what they leave, at the idle priority. They are
# the rest of the Windows and dev builds, the sanitizer and fuzz builds, the
# cross builds, and the converter with the writer's scalar loops alone
# (NORVANE_SCALAR=ON).
mkdir -p build
later_builds_start build/later-builds.log "cmake --build --preset windows -j $jobs
  cmake --build --preset dev -j $jobs
  cmake --preset sanitize
  cmake --build --preset sanitize -j $jobs
  cmake --preset fuzz
  cmake --build --preset fuzz -j $jobs --target fuzz_convert fuzz_preview fuzz_picture
  bash tools/test_cross.sh --build-only $cross_lanes
  cmake --preset default -B build/scalar-only -DNORVANE_SCALAR=ON
  cmake --build build/scalar-only -j $jobs --target norvane"
# The browser page, tested against both builds and norvane-view; their
# packages install it. Its tests that a build beside them slows (the
# long-task checks, which time its main thread, and WebKitGTK's) come once
# the builds are done.
page_tools=(NORVANE_VIEW="$PWD/build/dev/norvane-view" NORVANE_PREP="$PWD/build/dev/norvane-prep")
env "${page_tools[@]}" NORVANE_BROWSERS="chromium firefox" NORVANE_PAGE_TESTS="page_test page_user_test page_layout_test" \
  bash tools/test_web.sh --no-bench build/default build/windows
stage the builds of later stages, what is left of them
later_builds_wait
stage the page in WebKitGTK and the long-task checks, with the machine to themselves
env "${page_tools[@]}" NORVANE_BROWSERS=webkit NORVANE_PAGE_TESTS="page_test page_user_test page_layout_test" \
  bash tools/test_web.sh --page-only build/default build/windows
env "${page_tools[@]}" NORVANE_PAGE_TESTS=page_long_task_test bash tools/test_web.sh --page-only build/default build/windows

stage the fuzzers
bash tools/test_fuzz.sh build/fuzz "$fuzz_seconds"
stage the sanitizer and Windows tests
ctest --preset sanitize -j "$jobs"
ctest --preset windows -j "$jobs"
stage the cross lanes
# Tested under qemu-user.
bash tools/test_cross.sh --test-only $cross_lanes
stage the scalar loops and the dev tests
# The converter with the writer's scalar loops alone held to the goldens and
# the rest of the end-to-end tests.
build/dev/tests/norvane_e2e_tests --exe="$PWD/build/scalar-only/norvane"
ctest --preset dev -j "$jobs"
stage the benchmarks
# The benchmarks once each, to show that they still run; their figures mean
# nothing on a shared machine.
bash bench/run.sh build/dev 1 >/dev/null
build/dev/bench/writer_bench --benchmark_min_time=0.01 >/dev/null
# The page module's alone: its comparison with a scalar module is run by hand.
node bench/web_module_speed.mjs build/web/norvane_module.js 1 >/dev/null
stage done
