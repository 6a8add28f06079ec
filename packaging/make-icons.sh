#!/usr/bin/env bash
# Draws a program's icons from the program itself: runs it on a virtual X server of its own,
# takes a screenshot of its window with the cursor shape in the middle, and scales squares
# around the middle to the icons: 480 pixels to 256, and closer ones for the smaller icons, 320
# to 128 and 160 to 48, where the whole scene would shrink to specks.
#   packaging/make-icons.sh EXECUTABLE TITLE FOLDER   writes FOLDER/<size>x<size>/<program>.png
set -euo pipefail
executable=$1
title=$2
folder=$3
program=$(basename "$executable")
source "$(dirname "$0")/../scripts/lib/virtual-display.sh"

work=$(mktemp -d)
trap 'stop_desktop; rm -rf "$work"' EXIT
start_desktop "$work"

start_program "$title" "$executable"
xdotool mousemove 320 240
# Long enough for Orbclash's balls to reach the floor.
sleep 3
import -window "$PROGRAM_WINDOW" "$work/shot.png"
xdotool key Escape
end_program

for icon in 48:160 128:320 256:480; do
    size=${icon%:*}
    square=${icon#*:}
    mkdir -p "$folder/${size}x$size"
    convert "$work/shot.png" -gravity center -crop "${square}x$square+0+0" +repage \
        -resize "${size}x$size" -strip "$folder/${size}x$size/$program.png"
done
