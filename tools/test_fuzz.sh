#!/usr/bin/env bash
# Runs the fuzz targets side by side for the same bounded time, one process
# each, and fails when any finds anything; each one's report follows.
#
#   bash tools/test_fuzz.sh [BUILD_DIR] [SECONDS]   (defaults: build/fuzz 60)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/fuzz}
seconds=${2:-60}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
status=0
bash fuzz/run.sh "$build" "$seconds" 1000000 1 fuzz_convert >"$logs/convert.log" 2>&1 &
convert=$!
bash fuzz/run.sh "$build" "$seconds" 1000000 1 fuzz_picture >"$logs/picture.log" 2>&1 &
picture=$!
bash fuzz/run.sh "$build" "$seconds" 1000000 1 fuzz_preview >"$logs/preview.log" 2>&1 || status=1
wait "$convert" || status=1
wait "$picture" || status=1
cat "$logs/convert.log" "$logs/preview.log" "$logs/picture.log"
exit "$status"
