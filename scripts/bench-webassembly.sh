#!/usr/bin/env bash
# Each scene's UpdateShapes in WebAssembly under Node.js (the V8 engine of Chromium) beside the
# same timing program built natively, and the ratio: prints a table, also kept in
# build/bench-webassembly/update-time.md.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/steps.sh

install_missing "${BUILD_PACKAGES[@]}" "${EMSCRIPTEN_PACKAGES[@]}"

cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(jobs)" --target clash_update_time
cmake --preset bench-webassembly >/dev/null
cmake --build --preset bench-webassembly -j "$(jobs)"

native=$(build/bench/bench/clash_update_time native)
wasm=$(node --no-experimental-fetch build/bench-webassembly/bench/clash_update_time.js WebAssembly)
{
    echo "| scene | items | native (us) | WebAssembly under Node.js $(node --version) (us) | ratio |"
    echo "|---|---:|---:|---:|---:|"
    paste -d'|' <(echo "$native" | tail -n +3) <(echo "$wasm" | tail -n +3) |
        awk -F'|' '{ printf "|%s|%s| %.2f | %.2f | %.2f |\n", $2, $3, $4, $9, $9 / $4 }'
} | tee build/bench-webassembly/update-time.md
