#!/usr/bin/env bash
# Fuzzes every collision test and builder: builds the fuzz targets of tests/fuzz with clang's
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer (preset fuzz, build/fuzz/), runs
# them side by side for the given time each, and prints how many inputs each tried. The corpus
# grows in build/fuzz/corpus/ from run to run; a failing input is kept in build/fuzz/artifacts/.
#   scripts/fuzz.sh [seconds, default 600]
# Where clang has no fuzzer runtime, the same targets run under a seeded random driver (preset
# fuzz-random, build/fuzz-random/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/steps.sh

seconds=${1:-600}
install_missing "${FUZZ_PACKAGES[@]}"
install_missing "$(clang_runtime_package)"

if echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
    clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
    engine=libfuzzer
    preset=fuzz
else
    echo "no libFuzzer runtime in clang: using the seeded random driver" >&2
    engine=random
    preset=fuzz-random
fi
out=build/$preset
step "configuring $out/" "$out/configure.log" cmake --preset "$preset"
step "building the fuzz targets" "$out/build.log" cmake --build --preset "$preset" -j "$(jobs)"

mkdir -p "$out/logs" "$out/artifacts"
echo "fuzzing for $seconds s a target (logs: $out/logs/)"
targets=("$out"/tests/fuzz/fuzz_*)
pids=()
for target in "${targets[@]}"; do
    name=$(basename "$target")
    if [ "$engine" = libfuzzer ]; then
        mkdir -p "$out/corpus/$name"
        "$target" -max_total_time="$seconds" -max_len=2048 -timeout=10 -print_final_stats=1 \
            -artifact_prefix="$out/artifacts/$name-" "$out/corpus/$name" \
            >"$out/logs/$name.log" 2>&1 &
    else
        "$target" --seconds "$seconds" --seed "$RANDOM" >"$out/logs/$name.log" 2>&1 &
    fi
    pids+=($!)
done

failed=0
passed=0
total=0
for i in "${!targets[@]}"; do
    name=$(basename "${targets[$i]}")
    if wait "${pids[$i]}"; then
        if [ "$engine" = libfuzzer ]; then
            inputs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/logs/$name.log")
        else
            inputs=$(sed -n 's/^\([0-9]*\) inputs.*/\1/p' "$out/logs/$name.log")
        fi
        total=$((total + ${inputs:-0}))
        printf '%-22s %12s inputs, every property held\n' "$name" "${inputs:-?}"
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "$name FAILED (log: $out/logs/$name.log; replay: ${targets[$i]} <input>):"
        grep -E 'property failed|ERROR|runtime error|Test unit written' "$out/logs/$name.log" | head -5
    fi
done
echo "fuzz ($engine): $total inputs in all, ${seconds} s per target"
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
