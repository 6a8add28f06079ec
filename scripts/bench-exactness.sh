#!/usr/bin/env bash
# Each collision test against the exact answer (docs/exactness.md): builds clash_exactness
# natively and in WebAssembly, measures how often each test differs from the exact answer and
# why (some minutes at scale 1), and what comparing every pair of a frame costs, and writes the
# tables between the two marker lines of docs/exactness.md, where the pages' "How exact is this
# test" reads them when the site is built. The tests never run this.
#   scripts/bench-exactness.sh [scale, default 1: the seeds, frames and pairs it multiplies]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/steps.sh

scale=${1:-1}
install_missing "${BUILD_PACKAGES[@]}" "${EMSCRIPTEN_PACKAGES[@]}"

cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(jobs)" --target clash_exactness >/dev/null
cmake --preset bench-webassembly >/dev/null
cmake --build --preset bench-webassembly -j "$(jobs)" --target clash_exactness >/dev/null

tables=build/bench/exactness.md
native=$(build/bench/bench/clash_exactness frame native 2>/dev/null)
wasm=$(node --no-experimental-fetch build/bench-webassembly/bench/clash_exactness.js frame \
    WebAssembly 2>/dev/null)
{
    build/bench/bench/clash_exactness rates "$scale"
    echo
    echo "### What comparing every pair of a frame costs"
    echo
    echo "| program | items | pairs a frame | native (us) | WebAssembly under Node.js $(node --version) (us) |"
    echo "|---|---:|---:|---:|---:|"
    paste -d'|' <(echo "$native" | tail -n +3) <(echo "$wasm" | tail -n +3) |
        awk -F' *[|] *' '{ printf "| %s | %s | %s | %s | %s |\n", $2, $3, $4, $5, $11 }'
} >"$tables"

# The block between the markers replaced by the new tables.
doc=docs/exactness.md
awk -v tables="$tables" '
    /^<!-- measured by scripts\/bench-exactness.sh: begin -->$/ {
        print
        while ((getline line < tables) > 0) print line
        skipping = 1
        next
    }
    /^<!-- measured by scripts\/bench-exactness.sh: end -->$/ { skipping = 0 }
    !skipping
' "$doc" >"$doc.new"
mv "$doc.new" "$doc"
cat "$tables"
