#!/usr/bin/env bash
# Runs a fuzz target for a bounded time and number of runs, starting from
# its seed corpus (which it leaves as it is): fuzz/corpus for fuzz_convert,
# fuzz/corpus_preview for fuzz_preview, fuzz/corpus_picture for fuzz_picture.
#
#   bash fuzz/run.sh [BUILD_DIR] [SECONDS] [RUNS] [JOBS] [TARGET]
#   (defaults: build/fuzz 60 2000000 1 fuzz_convert)
#
# A crash or a failed check fails the run and prints the input that caused it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/fuzz}" && pwd)
seconds=${2:-60}
runs=${3:-2000000}
jobs=${4:-1}
name=${5:-fuzz_convert}
target=$build/fuzz/$name
seeds=$root/fuzz/corpus
[ "$name" = fuzz_convert ] || seeds=$root/fuzz/corpus_${name#fuzz_}
[ -x "$target" ] || { echo "missing $target: cmake --preset fuzz && cmake --build --preset fuzz" >&2; exit 1; }

# The target writes its scratch input under TMPDIR: memory is faster than disk.
scratch_root=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_root=/dev/shm
work=$(mktemp -d "$scratch_root/norvane-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/artifacts"

# Bounds every input must keep, under the sanitizers on a loaded 2-core
# machine: an input that runs longer than a minute, or takes the process
# past 1 GiB (one allocation past it too), is a finding, as a crash is. The
# targets' caps keep real inputs to seconds and a few hundred MB; one that
# takes over 10 seconds is reported, not failed.
bounds=(-timeout=60 -rss_limit_mb=1024 -report_slow_units=10)
status=0
if [ "$jobs" -gt 1 ]; then
  (cd "$work" && TMPDIR="$work" "$target" -max_total_time="$seconds" -max_len=4096 "${bounds[@]}" \
     -jobs="$jobs" -workers="$jobs" -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
     "$work/corpus" "$seeds") || status=$?
  cat "$work"/fuzz-*.log 2>/dev/null | grep -E '^#[0-9]+ +DONE|stat::number_of_executed_units|cov:' | tail -n "$((2 * jobs))" || true
else
  TMPDIR="$work" "$target" -max_total_time="$seconds" -runs="$runs" -max_len=4096 "${bounds[@]}" \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
    "$work/corpus" "$seeds" >"$work/fuzz.log" 2>&1 || status=$?
  # Progress lines are many; the rest (a report, the final figures) is shown.
  grep -v -E '^#[0-9]+[[:space:]]+(NEW|REDUCE|pulse|INITED)' "$work/fuzz.log" | tail -n 60 || true
fi

shopt -s nullglob
found=("$work"/artifacts/*)
if [ "$status" -ne 0 ] || [ ${#found[@]} -gt 0 ]; then
  echo "fuzzing $name failed (status $status)"
  for input in "${found[@]}"; do
    echo "input that failed: $(basename "$input")"
    od -A d -t x1 "$input" | head -n 40
  done
  exit 1
fi
echo "fuzzing $name passed"
