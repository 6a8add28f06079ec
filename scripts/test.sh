#!/usr/bin/env bash
# Runs the test stages: all of them, in order, or only those named.
#   scripts/test.sh [STAGE...]
# Each stage is scripts/stages/STAGE.sh; it installs what it needs, builds in its own folder
# under build/ (from a preset of CMakePresets.json) and runs its tests. A stage named here whose script is missing fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every stage, in the order a full run takes them.
STAGES=(
    linux       # the Linux build: unit, scene and end-to-end tests, module digests
    unoptimised # the module digests again, built without optimisation
    sanitize    # the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
    windows     # the Windows build under Wine: unit tests, digests, programs end to end
    webassembly # the unit and scene tests and the digests built to WebAssembly, under Node.js
    browser     # the pages in headless Chromium, and their stills against the desktop's
    fuzz        # every fuzz target for 50 s under libFuzzer
    package     # the release files, as their users meet them
    lint        # clang-format, clang-tidy and cppcheck over our C++
)

usage() {
    echo "usage: ./run test [STAGE...]; the stages: ${STAGES[*]}" >&2
    exit 2
}

selected=("$@")
[ ${#selected[@]} -gt 0 ] || selected=("${STAGES[@]}")
for stage in "${selected[@]}"; do
    if [[ ! " ${STAGES[*]} " == *" $stage "* ]]; then
        echo "no such test stage: $stage" >&2
        usage
    fi
    if [ ! -f "scripts/stages/$stage.sh" ]; then
        echo "the test stage $stage has no script (scripts/stages/$stage.sh)" >&2
        exit 1
    fi
done

for stage in "${selected[@]}"; do
    echo "== $stage"
    bash "scripts/stages/$stage.sh"
done
echo "every test passed (stages: ${selected[*]})"
