#!/bin/sh
# Makes the test pictures with ImageMagick 6. They are committed: this says
# how they were made, and makes them again where one must change.
set -eu
cd "$(dirname "$0")"
im=convert
# PNG, one file per colour type.
$im -size 16x8 gradient:black-white -rotate 90 -resize 16x8! -define png:color-type=0 -depth 8 grey.png
$im -size 16x8 gradient:'#ff8000-#2040c0' -define png:color-type=2 -depth 8 rgb.png
$im -size 16x8 gradient:'#ff8000-#2040c0' -colors 24 -define png:color-type=3 palette.png
$im -size 16x8 gradient:black-white -rotate 90 -resize 16x8! \( -size 16x8 gradient:white-black \) \
    -alpha off -compose CopyOpacity -composite -define png:color-type=4 -depth 8 grey_alpha.png
$im -size 16x8 gradient:'#ff8000-#2040c0' \( -size 16x8 gradient:white-black -rotate 90 -resize 16x8! \) \
    -alpha off -compose CopyOpacity -composite -define png:color-type=6 -depth 8 rgba.png
# 16 bits a channel, with values where rounding and truncation to 8 differ.
printf 'P3\n4 2\n65535\n255 255 255  32896 32896 32896  65535 0 0  65408 128 383\n0 0 0  4000 30000 60000  1000 20000 50000  65535 65535 65535\n' |
  $im ppm:- -define png:color-type=2 -depth 16 rgb16.png
# JPEG, baseline and progressive; GIF, two frames.
$im -size 16x8 gradient:'#ff8000-#2040c0' -quality 90 -sampling-factor 2x2 photo.jpg
$im -size 16x8 gradient:'#ff8000-#2040c0' -quality 90 -interlace JPEG photo_progressive.jpg
$im -size 16x8 gradient:'#ffff00-#800080' \( -size 16x8 xc:blue \) -loop 0 animation.gif
# A bitmap the converter refuses (32 bits, a 124-byte header) that stb reads.
$im -size 16x8 gradient:'#ff8000-#2040c0' -type TrueColorAlpha BMP:rgba32.bmp
# Every one of the 16 colour-code colours, each in two places.
{
  printf 'P3\n8 4\n255\n'
  for row in 0 1 2 3; do
    for column in 0 1 2 3 4 5 6 7; do
      code=$(( (row * 8 + column) % 16 ))
      bright=$(( code & 8 ? 85 : 0 ))
      printf '%d %d %d  ' $(( (code & 4 ? 170 : 0) + bright )) $(( (code & 2 ? 170 : 0) + bright )) \
        $(( (code & 1 ? 170 : 0) + bright ))
    done
    printf '\n'
  done
} | $im ppm:- -define png:color-type=2 -depth 8 colour_codes.png
