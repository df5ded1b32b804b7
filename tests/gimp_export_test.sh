#!/bin/sh
# GIMP's BMP export as docs/preparing-art.md gives it: its Script-Fu block, run in batch
# mode on pictures made here, writes a 24-bit RGB bitmap and 4-bit indexed
# ones in the palette kit's colours; norvane converts each, and the header
# holds the picture's colour codes. GIMP also reads irgb16.gpl as the 16
# colours in code order. GIMP starts once, with its settings, caches and
# temporary files in a folder of this test's own that goes with it.
#   gimp_export_test.sh SOURCE_DIR NORVANE GIMP_CONSOLE
set -eu
src=$1
norvane=$2
gimp=$3

work=$(mktemp -d "${TMPDIR:-/tmp}/norvane-gimp.XXXXXX")
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM

fail() {
  echo "gimp export: $*" >&2
  [ -f "$work/gimp.log" ] && cat "$work/gimp.log" >&2
  exit 1
}

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_DATA_HOME="$work/home/.local/share" GIMP2_DIRECTORY="$work/gimp" TMPDIR="$work/tmp"
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$TMPDIR" "$GIMP2_DIRECTORY/scripts" "$GIMP2_DIRECTORY/palettes"

# The block in docs/preparing-art.md, as written there, where GIMP's Script-Fu loads it.
awk '/^```scheme$/ { inside = 1; next } inside && /^```$/ { exit } inside' "$src/docs/preparing-art.md" \
  > "$GIMP2_DIRECTORY/scripts/norvane-bmp.scm"
grep -q 'file-bmp-save2' "$GIMP2_DIRECTORY/scripts/norvane-bmp.scm" || fail "no Script-Fu block in docs/preparing-art.md"
cp "$src/view/palettes/irgb16.gpl" "$GIMP2_DIRECTORY/palettes/"
# Only the plug-ins the exports use: a fresh settings folder makes GIMP ask
# every plug-in it finds what it does, which for all of them takes longer
# than the rest of the test.
plug_ins='${gimp_plug_in_dir}/plug-ins'
echo "(plug-in-path \"$plug_ins/script-fu:$plug_ins/file-pnm:$plug_ins/file-bmp\")" > "$GIMP2_DIRECTORY/gimprc"
cd "$work"

# A colour code's colour: 170 for each of red (4), green (2) and blue (1),
# and 85 more on each for intensity (8).
kit_colour='function kit(c, bit) { return (int(c / bit) % 2) * 170 + (c >= 8) * 85 }'
# Pictures as plain PPM, one pixel a line, 6 by 3: row ends fall inside a
# byte's padding at both bit counts, and the rows show their order.
# rgb: channel bytes on both sides of each of the reduction's steps.
awk 'BEGIN {
  split("0 63 64 127 128 191 192 255", v, " ")
  print "P3"; print "6 3"; print "255"
  for (i = 0; i < 18; i++) print v[i * 3 % 8 + 1], v[(i * 5 + 1) % 8 + 1], v[(i * 7 + 2) % 8 + 1]
}' > rgb.ppm
# kit: all 16 of the kit's colours, at 16 bits a channel, which GIMP must
# bring to 8 before it can index them. two: only codes 12 and 3, which GIMP
# would make indices 0 and 1 of a 1-bit bitmap if it dropped unused colours.
awk "$kit_colour"' BEGIN {
  print "P3"; print "6 3"; print "65535"
  for (i = 0; i < 18; i++) { c = (i * 7 + 3) % 16; print kit(c, 4) * 257, kit(c, 2) * 257, kit(c, 1) * 257 }
}' > kit.ppm
awk "$kit_colour"' BEGIN {
  print "P3"; print "6 3"; print "255"
  for (i = 0; i < 18; i++) { c = (i % 4 == 1) ? 12 : 3; print kit(c, 4), kit(c, 2), kit(c, 1) }
}' > two.ppm

# All the exports and the palette's colours from one start of GIMP.
"$gimp" -i -f \
  -b '(norvane-bmp24 "rgb.ppm" "rgb24.bmp")' \
  -b '(norvane-bmp4 "kit.ppm" "kit4.bmp")' \
  -b '(norvane-bmp4 "two.ppm" "two4.bmp")' \
  -b '(let ((port (open-output-file "palette.txt")))
        (for-each (lambda (c) (display (car c) port) (display " " port) (display (cadr c) port)
                              (display " " port) (display (caddr c) port) (newline port))
                  (vector->list (cadr (gimp-palette-get-colors "norvane IRGB 16"))))
        (close-output-port port))' \
  -b '(gimp-quit 0)' < /dev/null > gimp.log 2>&1 || fail "GIMP ended with status $?"
! grep -q 'execution error' gimp.log || fail "a batch command failed"

awk "$kit_colour"' BEGIN { for (c = 0; c < 16; c++) print kit(c, 4), kit(c, 2), kit(c, 1) }' > kit.txt
cmp -s palette.txt kit.txt || fail "GIMP reads irgb16.gpl as $(paste -sd , palette.txt), not the 16 colours in code order"

# field OFFSET SIZE FILE: an unsigned little-endian field of a bitmap's headers.
field() { od -An -j "$1" -N "$2" -tu"$2" --endian=little "$3" | tr -d ' '; }

# The header norvane must write for a PPM picture at BITS bits per pixel, from
# the pixels' colour codes: two to a byte, the left one in the low nibble at
# 24 bits and in the high nibble at 4 bits.
expected_header() {
  awk -v bits="$2" -v name="$3" '
    function step(v) { return v >= 64 && (v < 128 || v >= 192) }
    function code(r, g, b) { return (r >= 128) * 4 + (g >= 128) * 2 + (b >= 128) + (step(r) || step(g) || step(b)) * 8 }
    NR == 2 { width = $1 }
    NR == 2 { printf "#define %s { \\\n", name }
    NR == 3 { scale = 255 / $1 }
    NR > 3 {
      c = code($1 * scale, $2 * scale, $3 * scale)
      if (x % 2 == 0) left = c
      else printf "0x%02X, ", bits == 24 ? left + 16 * c : 16 * left + c
      if (++x == width) { print "\\"; x = 0 }
    }
    END { print "}" }' "$1"
}

# picture, bitmap, bits per pixel, colours in the table
for export in "rgb rgb24 24 0" "kit kit4 4 16" "two two4 4 16"; do
  set -- $export
  [ -f "$2.bmp" ] || fail "GIMP wrote no $2.bmp"
  [ "$(field 14 4 "$2.bmp")" = 40 ] || fail "$2.bmp: the information header is $(field 14 4 "$2.bmp") bytes, not 40"
  [ "$(field 28 2 "$2.bmp")" = "$3" ] || fail "$2.bmp: $(field 28 2 "$2.bmp") bits per pixel, not $3"
  [ "$(field 30 4 "$2.bmp")" = 0 ] || fail "$2.bmp: compressed"
  [ "$(field 46 4 "$2.bmp")" = "$4" ] || fail "$2.bmp: $(field 46 4 "$2.bmp") colours in the table, not $4"
  out=$("$norvane" "$2.bmp") || fail "norvane $2.bmp: $out"
  [ "$out" = Done. ] || fail "norvane $2.bmp says $out"
  expected_header "$1.ppm" "$3" "$(echo "$2" | tr a-z A-Z)" > "$2.expected"
  cmp -s "$2.h" "$2.expected" || fail "$2.h does not hold the picture's codes:
$(cat "$2.h")
expected:
$(cat "$2.expected")"
done
