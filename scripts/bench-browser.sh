#!/usr/bin/env bash
# Frames per second of the five pages in headless Chromium (SwiftShader): builds the site with
# scripts/site.sh and prints the tables that docs/performance.md shows. The tests never run this.
#   scripts/bench-browser.sh [--shown]   --shown: only the runs with the pointer sweeping
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/steps.sh

install_missing "${EMSCRIPTEN_PACKAGES[@]}" "${SERVER_PACKAGES[@]}" "${BROWSER_PACKAGES[@]}"
install_npm

scripts/site.sh build >/dev/null
npm ci --prefix tests/browser --no-audit --no-fund --silent
node tests/browser/frame-rate.js "$@"
