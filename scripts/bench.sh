#!/usr/bin/env bash
# Installs what is missing, builds Release in build-bench/, runs every benchmark and prints the
# tables (also kept in build-bench/bench-tables.md). The tests never run these.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/steps.sh
source scripts/lib/virtual-display.sh

install_missing "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}"

step "configuring build-bench/" build-bench/configure.log cmake -S . -B build-bench \
    -DCMAKE_BUILD_TYPE=Release -DCLASH_BUILD_TESTS=OFF
step "building the benchmarks" build-bench/build.log cmake --build build-bench -j "$(jobs)" \
    --target clash_pair_bench clash_frame_bench clash_frame_rate

tables=build-bench/bench-tables.md
# Five repetitions each; the tables take the medians.
repeat=(--benchmark_repetitions=5 --benchmark_min_time=0.2)

{
    echo "## Machine"
    echo
    echo '```'
    lscpu | grep -E '^(Model name|CPU\(s\)|Thread|Core|L1d|L2|L3|CPU max MHz)' || true
    c++ --version | head -1
    echo '```'
} >"$tables"

echo "== per pair"
build-bench/bench/clash_pair_bench "${repeat[@]}" | tee build-bench/pair-bench.txt
{
    echo
    sed -n '/^### /,$p' build-bench/pair-bench.txt
} >>"$tables"

echo "== per frame"
build-bench/bench/clash_frame_bench "${repeat[@]}" | tee build-bench/frame-bench.txt
{
    echo
    sed -n '/^### /,$p' build-bench/frame-bench.txt
} >>"$tables"

echo "== frames per second under Xvfb"
work=$(mktemp -d)
trap 'stop_desktop; rm -rf "$work"' EXIT
start_desktop "$work"
{
    echo
    echo "### Frames per second, whole frame on the real host under Xvfb"
    echo
    echo "| program | items | frames | frames per second | ms per frame | UpdateShapes ms |" \
        "DrawShapes ms | allocations in DrawShapes | renderer |"
    echo "|---|---:|---:|---:|---:|---:|---:|---:|---|"
    for program in gridclash ringclash tiltclash orbclash crateclash; do
        build-bench/bench/clash_frame_rate "$program" 1000
    done
} | tee -a "$tables"

echo "== UpdateShapes in WebAssembly under Node.js"
scripts/bench-wasm.sh >/dev/null
{
    echo
    echo "### UpdateShapes in WebAssembly under Node.js, beside the same timing built natively"
    echo
    cat build-web-tests/update-time.md
} | tee -a "$tables"

echo
echo "== tables"
cat "$tables"
