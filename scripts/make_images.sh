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

# The two list images, 16 x 16 on silver (the mask colour): a page, and a page with an eye.
convert -size 16x16 xc:silver -fill white -stroke '#404040' -draw 'rectangle 3,1 12,14' \
  -stroke '#808080' -draw 'line 5,4 10,4' -draw 'line 5,7 10,7' -draw 'line 5,10 10,10' \
  -type TrueColor BMP3:list_page.bmp
convert -size 16x16 xc:silver -fill white -stroke '#404040' -draw 'rectangle 3,1 12,14' \
  -stroke none -fill '#1f5fa8' -draw 'ellipse 8,8 6,4 0,360' -fill white \
  -draw 'circle 8,8 8,6' -fill '#173e6e' -draw 'circle 8,8 8,7' \
  -type TrueColor BMP3:list_watch.bmp

# The About dialog's tall strip (61 x 409 pixels): the maker's name, written upwards.
convert -size 409x61 gradient:'#2b6cb8'-'#173e6e' -font $FONT -pointsize 26 -fill white \
  -gravity center -annotate +0+0 'Tamsel Software' -rotate -90 -type TrueColor BMP3:about_strip.bmp
