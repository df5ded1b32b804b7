#!/bin/sh
# Builds tests/make_consumer with norvane.mk as a plain-Make project would:
# the program's bytes match the header, a changed bitmap makes the header
# again, a broken bitmap fails the build with the converter's message, and a
# name that gives no C identifier is refused; a picture goes through
# norvane-prep with NORVANE_PREP_FLAGS, a background colour's "#" too, and
# its header is made again when they change, and only then.
#   make_consumer_test.sh SOURCE_DIR NORVANE WORK_DIR [NORVANE_PREP]
set -eu
src=$1
norvane=$2
work=$3
prep=${4:-}

fail() {
  echo "make consumer: $*" >&2
  [ -f "$work/out.log" ] && cat "$work/out.log" >&2
  exit 1
}
# The converter by a relative path, as a project may keep it in its own tree.
build() {
  make --no-print-directory NORVANE=bin/norvane NORVANE_PREP=bin/norvane-prep NORVANE_MK="$src/make/norvane.mk" \
    "$@" > out.log 2>&1
}
# A bitmap newer than what was made from it, whatever the clock's grain.
put_bitmap() {
  cp "$1" "art/$2"
  touch -d "@$(( $(date +%s) + ${3:-0} ))" "art/$2"
}
check_bytes() {
  expected=$(grep -o '0x[0-9A-F][0-9A-F]' norvane_headers/sprite.h | cut -c3-)
  [ -n "$expected" ] || fail "the header lists no bytes"
  [ "$(./show_bytes)" = "$expected" ] || fail "show_bytes does not print the header's bytes"
}

rm -rf "$work"
mkdir -p "$work/art" "$work/bin"
ln -s "$norvane" "$work/bin/norvane"
[ -z "$prep" ] || ln -s "$prep" "$work/bin/norvane-prep"
cp "$src/tests/make_consumer/Makefile" "$src/tests/consumer/show_bytes.c" "$work/"
cd "$work"

put_bitmap "$src/examples/font4.bmp" sprite.bmp
build show_bytes || fail "the first build failed"
grep -q '^#define SPRITE { ' norvane_headers/sprite.h || fail "the macro is not SPRITE"
grep -qx 'Done.' out.log || fail "the converter's message is not a line of its own"
[ ! -e art/sprite.h ] || fail "a header landed beside the bitmap"
check_bytes
first=$expected

put_bitmap "$src/examples/ship24.bmp" sprite.bmp 5
build show_bytes || fail "the build after a change failed"
check_bytes
[ "$expected" != "$first" ] || fail "the header was not made again"

printf 'XX' > art/sprite.bmp
touch -d "@$(( $(date +%s) + 10 ))" art/sprite.bmp
if build show_bytes; then fail "a broken bitmap did not fail the build"; fi
grep -q 'Not an BMP file!' out.log || fail "the converter's message is missing"

put_bitmap "$src/examples/font4.bmp" 2fast.bmp
if build norvane_headers/2fast.h; then fail "2fast.bmp was not refused"; fi
grep -q "art/2fast.bmp: its macro name would be '2fast'" out.log || fail "the refusal does not name the file"
[ ! -e norvane_headers/2fast.h ] || fail "a header was made for 2fast.bmp"
put_bitmap "$src/examples/font4.bmp" art.old.bmp
if build norvane_headers/art.old.h; then fail "art.old.bmp was not refused"; fi
grep -q "art/art.old.bmp: the header would be named after 'art.old' up to its first" out.log ||
  fail "the refusal of a dotted name does not say why"

if [ -n "$prep" ]; then
  rm -f art/sprite.bmp norvane_headers/sprite.*
  put_bitmap "$src/examples/sunset.png" sprite.png
  for mode in floyd-steinberg ordered ordered; do
    before=$(stat -c %Y norvane_headers/sprite.h 2>/dev/null || echo none)
    sleep 1
    build show_bytes NORVANE_PREP_FLAGS="--colours $mode" || fail "the build of sprite.png ($mode) failed"
    after=$(stat -c %Y norvane_headers/sprite.h)
    if [ "$mode" = "${previous:-}" ] && [ "$after" != "$before" ]; then
      fail "the header was made again though the picture and its flags stayed the same"
    fi
    previous=$mode
    check_bytes
    sed 's/^#define PIC {/#define SPRITE {/' "$src/picture/testdata/golden/sunset-$mode.h" | cmp -s - norvane_headers/sprite.h ||
      fail "sprite.png with --colours $mode did not give the golden header"
  done
  # A background's "#" reaches norvane-prep whole, not as the start of a
  # shell comment that drops the rest of its command.
  rm -f art/sprite.png
  put_bitmap "$src/picture/testdata/rgba.png" sprite.png 5
  build show_bytes NORVANE_PREP_FLAGS="--colours nearest --background #FFFFFF" ||
    fail "the build of sprite.png over #FFFFFF failed"
  check_bytes
  sed 's/^#define PIC {/#define SPRITE {/' "$src/picture/testdata/golden/rgba-nearest-FFFFFF.h" |
    cmp -s - norvane_headers/sprite.h || fail "sprite.png over #FFFFFF did not give the golden header"
  # --size and --filter reach norvane-prep: the header is the one the
  # programs make from the same picture and flags.
  flags="--size 24x --filter nearest --colours ordered"
  build show_bytes NORVANE_PREP_FLAGS="$flags" || fail "the build of sprite.png with $flags failed"
  check_bytes
  mkdir -p by-hand
  # shellcheck disable=SC2086
  "$work/bin/norvane-prep" $flags art/sprite.png -o by-hand/sprite.bmp || fail "norvane-prep $flags failed"
  (cd by-hand && "$work/bin/norvane" sprite.bmp >/dev/null) || fail "norvane by hand failed"
  cmp -s by-hand/sprite.h norvane_headers/sprite.h || fail "sprite.png with $flags is not what the programs make"
fi
echo "make consumer: all checks passed"
