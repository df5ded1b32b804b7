#!/usr/bin/env bash
# norvane-prep's dithering (Floyd-Steinberg, or the mode given) against the
# ImageMagick Floyd-Steinberg command that the docs give as the alternative,
# on the same 8-bit PNGs of 2048 and 4096 pixels square: each run in turn,
# A B A B, and the medians of the wall times with their ratio.
#
#   bash bench/prep_speed.sh [NORVANE_PREP] [RUNS] [MODE]
#   (defaults: build/dev/norvane-prep 5 floyd-steinberg)
set -euo pipefail
cd "$(dirname "$0")/.."
prep=$(realpath "${1:-build/dev/norvane-prep}")
runs=${2:-5}
mode=${3:-floyd-steinberg}
palette=$PWD/view/palettes/irgb16.png
im=$(command -v magick || command -v convert)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for size in 2048 4096; do
  "$im" -seed 7 -size "${size}x${size}" plasma:fractal -blur 0x2 -depth 8 "p$size.png"
  : >a.txt
  : >b.txt
  for _ in $(seq "$runs"); do
    seconds "$prep" --colours "$mode" "p$size.png" -o prep.bmp >>a.txt
    seconds "$im" "p$size.png" -dither FloydSteinberg -remap "$palette" -type TrueColor BMP3:im.bmp >>b.txt
  done
  a=$(median <a.txt)
  b=$(median <b.txt)
  awk -v s="$size" -v a="$a" -v b="$b" \
    'BEGIN { printf "%d x %d: norvane-prep %.3f s, ImageMagick %.3f s, ratio %.2f\n", s, s, a, b, a / b }'
done
