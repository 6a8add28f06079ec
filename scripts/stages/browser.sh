#!/usr/bin/env bash
# The pages in a real browser: builds the site (build-web/), the still programs natively
# (build-still/) and for the web (build-web-still/), and a debug build of one page, whose layer
# checks itself (build-web-debug/), then runs the browser tests of tests/browser in Debian's
# headless Chromium, the stills compared with the native programs' under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/steps.sh

install_missing "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" "${EMSCRIPTEN_PACKAGES[@]}" \
    python3 chromium
# Node.js may come from elsewhere than Debian with its own npm: Debian's would clash with it.
command -v npm >/dev/null || install_missing npm

step "building the site in build-web/" build-web/site.log scripts/site.sh build
step "configuring build-still/" build-still/configure.log cmake -S . -B build-still \
    -DCMAKE_BUILD_TYPE=Release -DCLASH_STILL=ON -DCLASH_BUILD_TESTS=OFF -DCLASH_BUILD_BENCH=OFF
step "building the native still programs" build-still/build.log \
    cmake --build build-still -j "$(jobs)"
step "configuring build-web-still/" build-web-still/configure.log cmake -S . -B build-web-still \
    -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DCMAKE_BUILD_TYPE=Release -DCLASH_STILL=ON \
    -DCLASH_BUILD_TESTS=OFF -DCLASH_BUILD_BENCH=OFF
step "building the still site" build-web-still/build.log \
    cmake --build build-web-still -j "$(jobs)" --target site
step "configuring build-web-debug/" build-web-debug/configure.log cmake -S . -B build-web-debug \
    -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DCMAKE_BUILD_TYPE=Debug \
    -DCLASH_BUILD_TESTS=OFF -DCLASH_BUILD_BENCH=OFF
step "building the debug Tiltclash page" build-web-debug/build.log \
    cmake --build build-web-debug -j "$(jobs)" --target tiltclash_page

step "installing playwright-core and axe-core" build-web/npm.log \
    npm ci --prefix tests/browser --no-audit --no-fund
# One test file at a time: each starts its own browser, and the stills their own X servers.
step "running the pages in Chromium and comparing the stills" build-web/browser-tests.log \
    npm test --prefix tests/browser
# The share of pixels each program's browser still shares with its desktop still.
echo "stills, pixels the same: $(awk -F' \\| ' 'NR > 2 { printf "%s%s %s", sep, substr($1, 3), $3; sep = ", " }' \
    build-web-still/stills/agreement.md)"
