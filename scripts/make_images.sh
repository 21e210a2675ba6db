#!/usr/bin/env bash
# Draws the program's own pictures into res/ (they are committed; run this only to change them).
set -euo pipefail
cd "$(dirname "$0")/../res"
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# An eye on a disc of the given colour, the watcher, at 16, 32 and 48 pixels.
eye_icon() {
  local colour=$1 out=$2 s r c e p
  for s in 16 32 48; do
    r=$((s * 46 / 100)); c=$((s / 2)); e=$((s * 30 / 100)); p=$((s * 12 / 100 + 1))
    convert -size ${s}x${s} xc:none -fill "$colour" -draw "circle $c,$c $c,$((c - r))" \
      -fill white -draw "ellipse $c,$c $e,$((e * 6 / 10)) 0,360" \
      -fill "$colour" -draw "circle $c,$c $c,$((c - p))" icon$s.png
  done
  convert icon16.png icon32.png icon48.png "$out"
  rm icon16.png icon32.png icon48.png
}
# Program icon: blue. The companion's: green, so the two icons tell themselves apart.
eye_icon '#1f5fa8' orvelle.ico
eye_icon '#2a7d3c' abgleich.ico

# Logo of the bottom row (152 x 30 pixels): the maker's name on a blue band.
convert -size 152x30 gradient:'#2b6cb8'-'#173e6e' -font $FONT -pointsize 13 -fill white \
  -gravity center -annotate +0+0 'Tamsel Software' -type TrueColor BMP3:logo.bmp

# Second picture of the bottom row (52 x 17 pixels); it is hidden at start-up.
convert -size 52x17 xc:'#173e6e' -font $FONT -pointsize 9 -fill white -gravity center \
  -annotate +0+0 'mehr' -type TrueColor BMP3:image2.bmp

# The two pictures of the list (ImageList1), on silver (the mask colour), at 16 x 16 pixels for
# 100 % and at 24 x 24 for 150 %, each size drawn on its own pixel grid, the page's outline without
# blending (a blended edge on the mask colour would show as a grey fringe): picture 2 a page with a blue eye (a watched page), picture 1 the same page with the eye
# in alarm red and a red badge with a white "!" at its top right corner (a change not yet seen).
# list_page.bmp, list_watch.bmp: 16 pixels; *_24.bmp: 24 pixels.
list_pictures() {
  local s=$1 suffix=$2 page eye iris pupil badge mark
  if [ "$s" = 16 ]; then
    page='rectangle 3,1 12,14'
    eye='ellipse 8,8 6,4 0,360'; iris='circle 8,8 8,6'; pupil='circle 8,8 8,7'
    badge='circle 12,3 12,0'; mark='rectangle 12,1 12,3 rectangle 12,5 12,5'
  else
    page='rectangle 4,1 19,22'
    eye='ellipse 12,12 9,6 0,360'; iris='circle 12,12 12,9'; pupil='circle 12,12 12,10.5'
    badge='circle 18,5 18,0.5'; mark='rectangle 18,2 18,6 rectangle 18,8 18,8'
  fi
  convert -size ${s}x${s} xc:silver +antialias -fill white -stroke '#404040' -draw "$page" \
    -stroke none -antialias -fill '#1f5fa8' -draw "$eye" -fill white -draw "$iris" -fill '#173e6e' -draw "$pupil" \
    -type TrueColor BMP3:list_watch$suffix.bmp
  convert -size ${s}x${s} xc:silver +antialias -fill white -stroke '#404040' -draw "$page" \
    -stroke none -antialias -fill '#c62828' -draw "$eye" -fill white -draw "$iris" -fill '#7f1010' -draw "$pupil" \
    -fill '#e53935' -draw "$badge" -fill white -draw "$mark" \
    -type TrueColor BMP3:list_page$suffix.bmp
}
list_pictures 16 ''
list_pictures 24 _24

# The About dialog's tall strip (61 x 409 pixels): the maker's name, written upwards.
convert -size 409x61 gradient:'#2b6cb8'-'#173e6e' -font $FONT -pointsize 26 -fill white \
  -gravity center -annotate +0+0 'Tamsel Software' -rotate -90 -type TrueColor BMP3:about_strip.bmp
