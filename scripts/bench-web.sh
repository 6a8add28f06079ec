#!/usr/bin/env bash
# Frames per second of the five pages in headless Chromium (SwiftShader): builds the site with
# scripts/web.sh and prints the table that docs/performance.md shows. The tests never run this.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

install_missing cmake make "${WEB_PACKAGES[@]}" chromium
command -v npm >/dev/null || install_missing npm

scripts/web.sh build >/dev/null
npm ci --prefix tests/web --no-audit --no-fund --silent
node tests/web/frame-rate.js
