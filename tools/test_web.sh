#!/usr/bin/env bash
# Builds the browser page, norvane.html, with Debian's emscripten and tests
# it: the writer's SIMD128 loops against its scalar ones under Node, the
# WebAssembly module under Node's test runner against the native
# norvane byte for byte (and against norvane.exe under Wine, given a Windows
# build), its pictures against norvane-prep's bitmaps and norvane's headers,
# its previews against norvane-view's pictures, and the page itself
# in three browser engines, one after another: Debian's Chromium, Firefox and
# WebKitGTK: its results, what its user meets, and that no task holds its
# main thread over 100 ms.
#
#   [NORVANE_VIEW=PATH] [NORVANE_PREP=PATH] [NORVANE_BROWSERS="chromium firefox webkit"] \
#     [NORVANE_PAGE_TESTS="page_test page_user_test page_layout_test page_long_task_test"] \
#     bash tools/test_web.sh [--page-only | --no-bench] [NATIVE_BUILD [WINDOWS_BUILD]]
#
# NORVANE_PAGE_TESTS chooses the page's tests, and --page-only runs them
# alone, on the page built before: tools/test_all.sh runs those that time
# the page (the long-task checks, and WebKitGTK's, whose 4 GiB bitmap is
# slow beside a build) when nothing else runs. --no-bench leaves out the
# module's speed benchmark and the scalar module it compares:
# tools/test_all.sh runs the benchmark with the others, on the one module.
# NATIVE_BUILD (default build/default) holds norvane, and norvane-prep and
# norvane-view unless NORVANE_PREP and NORVANE_VIEW name them; each is built there when
# missing. WINDOWS_BUILD holds norvane.exe and its wine-run.
set -euo pipefail
cd "$(dirname "$0")/.."
page_only=
bench=yes
case "${1:-}" in
  --page-only) page_only=yes; shift ;;
  --no-bench) bench=; shift ;;
esac
bash tools/install_deps.sh emscripten nodejs chromium chromium-driver python3-selenium libcli11-dev libstb-dev \
  googletest firefox-esr webkit2gtk-driver xvfb xauth
# Node from elsewhere may bring its own npm; Debian's comes on its own.
command -v npm >/dev/null || bash tools/install_deps.sh npm
native_build=$(realpath -m "${1:-build/default}")
windows_build=${2:+$(realpath -m "$2")}
jobs=$(nproc)

if [ ! -x "$native_build/norvane" ]; then
  cmake --preset default
  cmake --build --preset default -j "$jobs" --target norvane
fi
if [ -n "${NORVANE_PREP:-}" ]; then
  prep=$(realpath -m "$NORVANE_PREP")
else
  prep=$native_build/norvane-prep
  if [ ! -x "$prep" ]; then
    # Configured again, so that it finds CLI11 and stb if they came later.
    cmake "$native_build"
    cmake --build "$native_build" -j "$jobs" --target norvane-prep
  fi
fi
if [ -n "${NORVANE_VIEW:-}" ]; then
  view=$(realpath -m "$NORVANE_VIEW")
else
  view=$native_build/norvane-view
  if [ ! -x "$view" ]; then
    # Configured again, so that it finds CLI11 and stb if they came later.
    cmake "$native_build"
    cmake --build "$native_build" -j "$jobs" --target norvane-view
  fi
fi

if [ -z "$page_only" ]; then
  npm ci --prefix web --no-audit --no-fund
  cmake --preset web
  cmake --build --preset web -j "$jobs"

  # The writer's loops in SIMD128 against the scalar ones, as the module runs them.
  node build/web/norvane_row_kernels_test.js
  # The module's speed benchmark once, against a scalar build of the module, to
  # show that it runs; its figures mean nothing on a loaded machine.
  if [ -n "$bench" ]; then
    cmake --preset web -B build/web-scalar -DNORVANE_SCALAR=ON
    cmake --build build/web-scalar -j "$jobs" --target norvane_module
    node bench/web_module_speed.mjs build/web/norvane_module.js build/web-scalar/norvane_module.js 1 >/dev/null
  fi
fi

export NORVANE_WEB_BUILD=$PWD/build/web NORVANE_EXE=$native_build/norvane NORVANE_VIEW=$view \
  NORVANE_PREP=$prep
[ -n "$page_only" ] || NORVANE_WINDOWS_BUILD=$windows_build node --test web/test/module.test.mjs web/test/page_parts.test.mjs \
  web/test/picture.test.mjs web/test/preview.test.mjs
# Debian's Python, which has Debian's selenium. WebKitGTK's MiniBrowser needs
# a display: a virtual one.
for engine in ${NORVANE_BROWSERS:-chromium firefox webkit}; do
  echo "The page in $engine:"
  for test in ${NORVANE_PAGE_TESTS:-page_test page_user_test page_layout_test page_long_task_test}; do
    if [ "$engine" = webkit ]; then
      xvfb-run -a /usr/bin/python3 "web/test/$test.py" --browser "$engine"
    else
      /usr/bin/python3 "web/test/$test.py" --browser "$engine"
    fi
  done
done
