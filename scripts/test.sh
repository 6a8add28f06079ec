#!/usr/bin/env bash
# Runs the test stages: all of them, in order, or only those named.
#   scripts/test.sh [STAGE...]
# Each stage is scripts/stages/STAGE.sh; it installs what it needs, builds in its own folder
# under build/ (from a preset of CMakePresets.json) and runs its tests. Before any stage runs, a
# stage named here without its script, a script in scripts/stages/ not named here, and an
# unknown stage asked for each fail the run, so that no stage drops out unseen.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every stage, in the order a full run takes them.
STAGES=(
    linux        # the Linux build: unit, scene and end-to-end tests, module digests
    unoptimised  # the module digests again, built without optimisation
    sanitize     # the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
    windows      # the Windows build under Wine: unit tests, digests, programs end to end
    arm64        # the arm64 build under QEMU: unit, scene and key tests, digests, programs, stills
    webassembly  # the unit and scene tests and the digests built to WebAssembly, under Node.js
    server       # the site's server under bad requests and load, and ./run web stopped by Ctrl-C
    browser      # the pages in headless Chromium, and their stills against the Linux programs'
    fuzz         # every fuzz target for 50 s under libFuzzer
    package      # the release files, as their users meet them
    lint         # C++ (clang-format, clang-tidy, cppcheck), shell (shellcheck), JavaScript (Prettier)
)

# usage: what the runner takes and the stages with what each tests, read from STAGES above.
usage() {
    echo "usage: ./run test [STAGE...]   every stage in this order, or only those named:"
    sed -n '/^STAGES=(/,/^)/{ /^ /s/# //p }' "$0"
}

# listed NAME: whether NAME is one of the STAGES.
listed() {
    local stage
    for stage in "${STAGES[@]}"; do
        [ "$stage" = "$1" ] && return 0
    done
    return 1
}

for stage in "${STAGES[@]}"; do
    if [ ! -f "scripts/stages/$stage.sh" ]; then
        echo "the test stage $stage has no script (scripts/stages/$stage.sh)" >&2
        exit 1
    fi
done
for script in scripts/stages/*.sh; do
    stage=$(basename "$script" .sh)
    if ! listed "$stage"; then
        echo "$script is not a listed test stage: add $stage to STAGES in scripts/test.sh" >&2
        exit 1
    fi
done

case "${1:-}" in
    -h | --help | help)
        usage
        exit 0
        ;;
esac

selected=("$@")
[ ${#selected[@]} -gt 0 ] || selected=("${STAGES[@]}")
for stage in "${selected[@]}"; do
    if ! listed "$stage"; then
        echo "no such test stage: $stage" >&2
        usage >&2
        exit 2
    fi
done

for stage in "${selected[@]}"; do
    echo "== $stage"
    start=$SECONDS
    bash "scripts/stages/$stage.sh"
    echo "== $stage passed in $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
done
echo "every test passed (stages: ${selected[*]})"
