#!/usr/bin/env bash
# The five programs in a browser.
#   scripts/site.sh build   install what is missing and build the site into build/browser/site/
#   scripts/site.sh         build it, then serve it on http://127.0.0.1:8000/ (or the next free
#                          port) until Ctrl-C; without a display, first save a screenshot of
#                          each page taken by headless Chromium in screenshots/web-<program>.png
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/steps.sh

mode="${1:-serve}"
case "$mode" in
    build | serve) ;;
    *)
        echo "usage: $0 [build]" >&2
        exit 2
        ;;
esac

headless=true
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    headless=false
fi
# Python serves the site; Chromium only takes the screenshots of a run without a display.
if [ "$mode" = serve ] && $headless; then
    install_missing cmake make "${EMSCRIPTEN_PACKAGES[@]}" python3 chromium
else
    install_missing cmake make "${EMSCRIPTEN_PACKAGES[@]}" python3
fi

step "configuring build/browser/" build/browser/configure.log cmake --preset browser
step "building the site" build/browser/build.log cmake --build --preset browser -j "$(jobs)"
site=$PWD/build/browser/site
if [ "$mode" = build ]; then
    echo "$site"
    exit 0
fi

work="$(mktemp -d)"
server=""
stop() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop EXIT

# Debian's Python, installed above, whatever python3 comes first on PATH.
/usr/bin/python3 scripts/lib/serve-site.py "$site" 8000 >"$work/address" &
server=$!
for _ in $(seq 100); do
    [ -s "$work/address" ] && break
    sleep 0.1
done
address="$(grep -o 'http://[^ ]*' "$work/address" || true)"
if [ -z "$address" ]; then
    echo "the server did not start" >&2
    exit 1
fi

if $headless; then
    node scripts/lib/page-screenshots.js "$address" screenshots \
        gridclash ringclash tiltclash orbclash crateclash
fi

cat "$work/address"
wait "$server"
