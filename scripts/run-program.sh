#!/usr/bin/env bash
# Builds and runs one program: scripts/run-program.sh gridclash (or another of
# demos/programs.cmake). Without a display it runs the program on a virtual X server instead,
# sweeps the cursor through the scene, saves a screenshot in screenshots/ and presses Escape.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/steps.sh
source scripts/lib/programs.sh
source scripts/lib/virtual-display.sh

program="${1:-}"
if ! is_program "$program"; then
    echo "usage: $0 $(programs_usage)" >&2
    exit 2
fi
title=$(program_title "$program")

headless=true
if has_display; then
    headless=false
fi
if $headless; then
    install_missing "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}"
else
    install_missing "${BUILD_PACKAGES[@]}"
fi

step "configuring build/release/" build/release/configure.log cmake --preset release
step "building $program" build/release/build.log \
    cmake --build --preset release -j "$(jobs)" --target "$program"
executable="build/release/demos/$program"

if ! $headless; then
    exec "$executable"
fi

# save_beside_then_rename FILE TARGET: copies FILE to TARGET, writing beside it first, so that a
# full or read-only folder leaves neither an empty nor a partial TARGET.
save_beside_then_rename() {
    local partial="$2.$$.partial"
    mkdir -p "$(dirname "$2")" || return 1
    if ! cp "$1" "$partial" || ! mv "$partial" "$2"; then
        rm -f "$partial"
        return 1
    fi
}

# No display: a virtual X server of its own.
work="$(mktemp -d)"
trap 'stop_desktop; rm -rf "$work"' EXIT
start_desktop "$work"

echo "running $program on a virtual X server"
start_program "$title" "$executable"

# Sweep the cursor through the scene, left to right and top to bottom, then to the middle.
for y in 120 240 360; do
    for x in $(seq 20 40 620); do
        xdotool mousemove "$x" "$y"
        sleep 0.02
    done
done
xdotool mousemove 320 240
sleep 0.5

import -window "$PROGRAM_WINDOW" "$work/shot.png"
shot="$PWD/screenshots/$program.png"
saved=true
if ! reason=$(save_beside_then_rename "$work/shot.png" "$shot" 2>&1); then
    # The tool's message ends in the system's reason, such as "No space left on device".
    echo "cannot write $shot: ${reason##*: }" >&2
    saved=false
fi

xdotool key Escape
end_program
if ! $saved; then
    exit 1
fi
echo "$shot"
