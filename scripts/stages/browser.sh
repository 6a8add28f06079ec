#!/usr/bin/env bash
# The pages in a real browser: builds the site (preset browser, build/browser/), the still
# programs for Linux (preset still, build/still/) and for the browser (preset browser-still,
# build/browser-still/), and a debug build of the site, whose layer checks itself (preset
# browser-debug, build/browser-debug/: the whole site, for its service worker keeps every file),
# then runs the browser tests of tests/browser in Debian's headless Chromium, the stills
# compared with the Linux programs' under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/steps.sh

install_missing "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" "${EMSCRIPTEN_PACKAGES[@]}" \
    "${SERVER_PACKAGES[@]}" "${BROWSER_PACKAGES[@]}"
install_npm

step "building the site in build/browser/" build/browser/site.log scripts/site.sh build
step "configuring build/still/" build/still/configure.log cmake --preset still
step "building the Linux still programs" build/still/build.log \
    cmake --build --preset still -j "$(jobs)"
step "configuring build/browser-still/" build/browser-still/configure.log \
    cmake --preset browser-still
step "building the still site" build/browser-still/build.log \
    cmake --build --preset browser-still -j "$(jobs)"

step "configuring build/browser-debug/" build/browser-debug/configure.log \
    cmake --preset browser-debug
step "building the debug site" build/browser-debug/build.log \
    cmake --build --preset browser-debug -j "$(jobs)"

step "installing playwright-core and axe-core" build/browser/npm.log \
    npm ci --prefix tests/browser --no-audit --no-fund
# One test file at a time: each starts its own browser, and the stills their own X servers.
step "running the pages in Chromium and comparing the stills" build/browser/browser-tests.log \
    npm test --prefix tests/browser
# The share of pixels each program's browser still shares with its desktop still.
echo "stills, pixels the same: $(awk -F' \\| ' 'NR > 2 { printf "%s%s %s", sep, substr($1, 3), $3; sep = ", " }' \
    build/browser-still/stills/agreement.md)"
