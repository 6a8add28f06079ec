#!/usr/bin/env bash
# Cuts a program's icons from its screenshot (docs/screenshots/<program>.png), the same pictures
# for the Debian package and the Windows programs: squares around the scene's middle, scaled
# down; the full height of the screenshot for the largest icon, and closer squares for the
# smaller ones, where the whole scene would shrink to specks.
#   packaging/make-icons.sh SCREENSHOT png FOLDER   FOLDER/<size>x<size>/<program>.png, 48 to 256
#   packaging/make-icons.sh SCREENSHOT ico FILE     FILE, a Windows icon of 16 to 256 pixels
#   packaging/make-icons.sh SCREENSHOT web FOLDER   FOLDER/<size>x<size>/<program>.png, 192 and
#                                                   512, the web site's (site/CMakeLists.txt)
set -euo pipefail
screenshot=$1
kind=$2
output=$3
program=$(basename "$screenshot" .png)

# Each icon size and the side of the square it shows.
declare -A square=([16]=80 [32]=120 [48]=160 [128]=320 [192]=480 [256]=480 [512]=480)
case $kind in
    png) sizes=(48 128 256) ;;
    ico) sizes=(16 32 48 256) ;;
    web) sizes=(192 512) ;;
    *) echo "make-icons.sh: no icon kind $kind (png, ico or web)" >&2 && exit 2 ;;
esac

# The middle of the scene: the screenshot's middle, but for Crateclash, whose boxes sit above
# the floor's far edge, around row 152 of 480.
read -r width height < <(identify -format '%w %h\n' "$screenshot")
middle_x=$((width / 2))
middle_y=$((height / 2))
if [ "$program" = crateclash ]; then
    middle_y=$((height * 152 / 480))
fi

# icon SIZE FILE: the square that SIZE shows, around the middle and inside the screenshot.
icon() {
    local side=${square[$1]}
    local left=$((middle_x - side / 2))
    local top=$((middle_y - side / 2))
    left=$((left < 0 ? 0 : left > width - side ? width - side : left))
    top=$((top < 0 ? 0 : top > height - side ? height - side : top))
    convert "$screenshot" -crop "${side}x$side+$left+$top" +repage -resize "$1x$1" -strip "$2"
}

if [ "$kind" != ico ]; then
    for size in "${sizes[@]}"; do
        mkdir -p "$output/${size}x$size"
        icon "$size" "$output/${size}x$size/$program.png"
    done
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    pictures=()
    for size in "${sizes[@]}"; do
        icon "$size" "$work/$size.png"
        pictures+=("$work/$size.png")
    done
    # Every size in 32-bit colour with alpha: ImageMagick would give the smallest a palette.
    convert "${pictures[@]}" -type TrueColorAlpha "$output"
fi
