#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks (preset bench, build/bench/), runs every one
# and prints the tables (also kept in build/bench/bench-tables.md). The tests never run these.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/steps.sh
source scripts/lib/virtual-display.sh
source scripts/lib/programs.sh

install_missing "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}"

step "configuring build/bench/" build/bench/configure.log cmake --preset bench
step "building the benchmarks" build/bench/build.log cmake --build --preset bench -j "$(jobs)"

bench=build/bench
tables=$bench/bench-tables.md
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
"$bench/bench/clash_pair_bench" "${repeat[@]}" | tee "$bench/pair-bench.txt"
{
    echo
    sed -n '/^### /,$p' "$bench/pair-bench.txt"
} >>"$tables"

echo "== per frame"
"$bench/bench/clash_frame_bench" "${repeat[@]}" | tee "$bench/frame-bench.txt"
{
    echo
    sed -n '/^### /,$p' "$bench/frame-bench.txt"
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
    for program in "${PROGRAMS[@]}"; do
        "$bench/bench/clash_frame_rate" "$program" 1000
    done
} | tee -a "$tables"

echo "== UpdateShapes in WebAssembly under Node.js"
scripts/bench-webassembly.sh >/dev/null
{
    echo
    echo "### UpdateShapes in WebAssembly under Node.js, beside the same timing built natively"
    echo
    cat build/bench-webassembly/update-time.md
} | tee -a "$tables"

echo
echo "== tables"
cat "$tables"
