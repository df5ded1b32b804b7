#!/usr/bin/env bash
# Times norvane on large bitmaps against xxd -i, against dd (the cost of
# moving the same bytes through a process) and against bench/io_floor (the
# least a converter must do: read the pixel array into one buffer, write the
# same header bytes, made beforehand, into a new file and rename it),
# alternating the commands run by run, and reports medians and their ratios.
# The bitmaps and headers live in TMPDIR, or on /dev/shm (tmpfs) when TMPDIR
# is not set.
#
#   bash bench/run.sh [BUILD_DIR] [RUNS]      (defaults: build/dev 7)
#
# The last lines are NAME=VALUE pairs for scripts, one for each target.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/dev}" && pwd)
runs=${2:-7}
norvane=$build/norvane
measure=$build/bench/measure
make_bitmap=$build/bench/make_bitmap
io_floor=$build/bench/io_floor
for tool in "$norvane" "$measure" "$make_bitmap" "$io_floor" "$build/bench/row_kernels_name"; do
  [ -x "$tool" ] || { echo "missing $tool: build first (cmake --preset dev && cmake --build --preset dev)" >&2; exit 1; }
done
command -v xxd >/dev/null || { echo "xxd is needed (Debian package xxd)" >&2; exit 1; }

if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then TMPDIR=/dev/shm; fi
work=$(mktemp -d "${TMPDIR:-/tmp}/norvane-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

"$make_bitmap" 4096 4096 4 small4.bmp   # 8 MiB pixel array
"$make_bitmap" 16384 8192 4 big4.bmp    # 64 MiB
"$make_bitmap" 8192 4096 24 big24.bmp   # 96 MiB
"$make_bitmap" 8192 8192 4 mid4.bmp     # 32 MiB
tail -c +55 small4.bmp > small4.pixels  # the same 8 MiB of pixel bytes, for xxd
"$norvane" big4.bmp >/dev/null          # the header that dd copies
# The headers that the floor writes, made beforehand.
for name in mid4 big24; do "$norvane" $name.bmp >/dev/null && mv $name.h $name.made.h; done
sync                                    # no writeback of the set-up in the timings

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# compare NAME -- A... -- B...: one warm-up each, then RUNS alternating runs.
# Leaves the medians in A_MEDIAN and B_MEDIAN and A's peak memory in A_RSS_KIB.
compare() {
  local name=$1; shift; shift
  local a=() b=()
  while [ "$1" != "--" ]; do a+=("$1"); shift; done; shift
  b=("$@")
  "$measure" "${a[@]}" >/dev/null
  "$measure" "${b[@]}" >/dev/null
  local ta="" tb="" rss=""
  for ((i = 0; i < runs; i++)); do
    read -r t r < <("$measure" "${a[@]}"); ta+="$t"$'\n'; rss+="$r"$'\n'
    read -r t r < <("$measure" "${b[@]}"); tb+="$t"$'\n'
  done
  A_MEDIAN=$(printf '%s' "$ta" | median)
  B_MEDIAN=$(printf '%s' "$tb" | median)
  A_RSS_KIB=$(printf '%s' "$rss" | sort -n | tail -n 1)
  printf '%-34s %10.4f s  vs %10.4f s  (%s)\n' "$name" "$A_MEDIAN" "$B_MEDIAN" "${b[0]}"
}

echo "medians of $runs runs each, in $work; the writer's loops: $("$build/bench/row_kernels_name")"
compare "norvane 4-bit 8 MiB vs xxd -i" -- "$norvane" small4.bmp -- xxd -i small4.pixels small4.xxd
xxd_ratio=$(awk -v a="$A_MEDIAN" -v b="$B_MEDIAN" 'BEGIN { printf "%.4f", a / b }')
compare "norvane 4-bit 64 MiB vs dd header" -- "$norvane" big4.bmp -- dd if=big4.h of=copy.h bs=1M status=none
dd4_ratio=$(awk -v a="$A_MEDIAN" -v b="$B_MEDIAN" 'BEGIN { printf "%.4f", a / b }')
# Peak memory beyond the 64 MiB pixel array, in MiB.
extra_mib=$(awk -v k="$A_RSS_KIB" 'BEGIN { printf "%.2f", (k - 65536) / 1024 }')
# The same copy made the way norvane replaces a header: into a new file
# beside it, then renamed over the old one, which stays whole until then.
compare "norvane 4-bit 64 MiB vs dd + mv" -- "$norvane" big4.bmp -- \
  sh -c 'dd if=big4.h of=.copy.tmp bs=1M status=none && mv -f .copy.tmp copy.h'
ddmv_ratio=$(awk -v a="$A_MEDIAN" -v b="$B_MEDIAN" 'BEGIN { printf "%.4f", a / b }')
compare "norvane 24-bit 96 MiB vs dd input" -- "$norvane" big24.bmp -- dd if=big24.bmp of=copy.bmp bs=1M status=none
dd24_ratio=$(awk -v a="$A_MEDIAN" -v b="$B_MEDIAN" 'BEGIN { printf "%.4f", a / b }')
compare "norvane 4-bit 32 MiB vs floor" -- "$norvane" mid4.bmp -- "$io_floor" mid4.bmp mid4.made.h floor.h
floor4_ratio=$(awk -v a="$A_MEDIAN" -v b="$B_MEDIAN" 'BEGIN { printf "%.4f", a / b }')
compare "norvane 24-bit 96 MiB vs floor" -- "$norvane" big24.bmp -- "$io_floor" big24.bmp big24.made.h floor.h
floor24_ratio=$(awk -v a="$A_MEDIAN" -v b="$B_MEDIAN" 'BEGIN { printf "%.4f", a / b }')
extra24_mib=$(awk -v k="$A_RSS_KIB" 'BEGIN { printf "%.2f", (k - 98304) / 1024 }')
# The stricter floor: the write's cost alone, from one buffer in the cache.
compare "norvane 4-bit 32 MiB vs cached floor" -- "$norvane" mid4.bmp -- \
  "$io_floor" --cached mid4.bmp mid4.made.h floor.h
cached4_ratio=$(awk -v a="$A_MEDIAN" -v b="$B_MEDIAN" 'BEGIN { printf "%.4f", a / b }')
compare "norvane 24-bit 96 MiB vs cached floor" -- "$norvane" big24.bmp -- \
  "$io_floor" --cached big24.bmp big24.made.h floor.h
cached24_ratio=$(awk -v a="$A_MEDIAN" -v b="$B_MEDIAN" 'BEGIN { printf "%.4f", a / b }')

echo "targets: xxd ratio <= 0.067, dd ratios <= 1.3 (4-bit) and <= 2.5 (24-bit)," \
  "floor ratios <= 1.05 (4-bit) and <= 1.15 (24-bit), extra memory <= 8 MiB"
echo "for reference: ratio_vs_dd_then_rename_64MiB_4bit=$ddmv_ratio"
echo "for reference: ratio_vs_cached_floor_32MiB_4bit=$cached4_ratio"
echo "for reference: ratio_vs_cached_floor_96MiB_24bit=$cached24_ratio"
echo "ratio_vs_xxd_8MiB_4bit=$xxd_ratio"
echo "ratio_vs_dd_header_64MiB_4bit=$dd4_ratio"
echo "ratio_vs_dd_input_96MiB_24bit=$dd24_ratio"
echo "ratio_vs_floor_32MiB_4bit=$floor4_ratio"
echo "ratio_vs_floor_96MiB_24bit=$floor24_ratio"
echo "peak_memory_beyond_pixels_MiB=$extra_mib"
echo "peak_memory_beyond_pixels_96MiB_24bit_MiB=$extra24_mib"
