#!/usr/bin/env bash
# Each scene's UpdateShapes in WebAssembly under Node.js (the V8 engine of Chromium) beside the
# same timing program built natively, and the ratio: prints a table, also kept in
# build-web-tests/update-time.md.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/steps.sh

install_missing "${BUILD_PACKAGES[@]}" "${EMSCRIPTEN_PACKAGES[@]}" googletest

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DCLASH_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(jobs)" --target clash_update_time
web=build-web-tests
cmake -S . -B "$web" -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DCMAKE_BUILD_TYPE=Release \
    -DCLASH_BUILD_PROGRAMS=OFF -DCLASH_BUILD_SCENES=ON -DCLASH_BUILD_BENCH=ON >/dev/null
cmake --build "$web" -j "$(jobs)" --target clash_update_time

native=$(build-bench/bench/clash_update_time native)
wasm=$(node --no-experimental-fetch "$web/bench/clash_update_time.js" WebAssembly)
{
    echo "| scene | items | native (us) | WebAssembly under Node.js $(node --version) (us) | ratio |"
    echo "|---|---:|---:|---:|---:|"
    paste -d'|' <(echo "$native" | tail -n +3) <(echo "$wasm" | tail -n +3) |
        awk -F'|' '{ printf "|%s|%s| %.2f | %.2f | %.2f |\n", $2, $3, $4, $9, $9 / $4 }'
} | tee "$web/update-time.md"
