#!/usr/bin/env bash
# Installs what is missing, builds Release in build-bench/, runs every benchmark and prints the
# tables (also kept in build-bench/bench-tables.md). The tests never run these.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

install_missing "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}"

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DCLASH_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(jobs)" --target clash_pair_bench clash_frame_bench clash_frame_rate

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
display_file=$(mktemp)
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$display_file" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$display_file"' EXIT
for _ in $(seq 50); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
{
    echo
    echo "### Frames per second, whole frame on the real host under Xvfb"
    echo
    echo "| program | items | frames | frames per second | ms per frame | UpdateShapes ms |" \
        "DrawShapes ms | allocations in DrawShapes | renderer |"
    echo "|---|---:|---:|---:|---:|---:|---:|---:|---|"
    for program in gridclash ringclash tiltclash orbclash crateclash; do
        DISPLAY=":$(cat "$display_file")" build-bench/bench/clash_frame_rate "$program" 1000
    done
} | tee -a "$tables"

echo
echo "== tables"
cat "$tables"
