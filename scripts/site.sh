#!/usr/bin/env bash
# The programs in a browser.
#   scripts/site.sh build   install what is missing and build the site into build/browser/site/
#   scripts/site.sh         build it, then serve it on http://127.0.0.1:8000/ (or the next free
#                          port) until Ctrl-C; without a display, first save a screenshot of
#                          each page taken by headless Chromium in screenshots/web-<program>.png
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/steps.sh
source scripts/lib/site-server.sh
source scripts/lib/virtual-display.sh

mode="${1:-serve}"
case "$mode" in
    build | serve) ;;
    *)
        echo "usage: $0 [build]" >&2
        exit 2
        ;;
esac

headless=true
if has_display; then
    headless=false
fi
# Python serves the site; Chromium only takes the screenshots of a run without a display;
# ImageMagick cuts the site's icons.
if [ "$mode" = serve ] && $headless; then
    install_missing "${EMSCRIPTEN_PACKAGES[@]}" "${SITE_PACKAGES[@]}" "${SERVER_PACKAGES[@]}" \
        "${BROWSER_PACKAGES[@]}"
else
    install_missing "${EMSCRIPTEN_PACKAGES[@]}" "${SITE_PACKAGES[@]}" "${SERVER_PACKAGES[@]}"
fi

step "configuring build/browser/" build/browser/configure.log cmake --preset browser
step "building the site" build/browser/build.log cmake --build --preset browser -j "$(jobs)"
site=$PWD/build/browser/site
if [ "$mode" = build ]; then
    echo "$site"
    exit 0
fi

serve_site "$site" 8000

if $headless; then
    mapfile -t pages < <(site_pages "$site")
    node scripts/lib/page-screenshots.js "$site_address" screenshots "${pages[@]}"
fi

echo "$site_line"
wait "$site_server"
