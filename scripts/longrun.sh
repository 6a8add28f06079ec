#!/usr/bin/env bash
# The long runs, not part of the test suite. Every program, side by side, each on an X server
# of its own, through tests/reliability/frame_limited (the real host and scene, ending by itself
# after a number of frames):
#   1. under valgrind's memcheck for a few hundred frames: exit 0, no error, no definite leak
#      (tests/reliability/valgrind.supp holds what the libraries under the host report of
#      their own);
#   2. for 100,000 frames, with the resident memory at the first frame, after the warm-up (the
#      first hundredth of the run) and at every tenth: it must not grow in the second half of
#      the run by more than MAX_GROWTH_KB (default 1024; the driver's own use wavers by about
#      half of that).
#   scripts/longrun.sh [memcheck frames, default 300; 0 skips it] [frames, default 100000]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/steps.sh
source scripts/lib/programs.sh
source scripts/lib/virtual-display.sh

memcheck_frames=${1:-300}
frames=${2:-100000}
max_growth_kb=${MAX_GROWTH_KB:-1024}

install_missing "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" "${LONGRUN_PACKAGES[@]}"
cmake --preset longrun >/dev/null
cmake --build --preset longrun -j "$(jobs)" >/dev/null
runner=build/longrun/tests/reliability/frame_limited
logs=build/longrun/logs
mkdir -p "$logs"

# on_own_display COMMAND...: runs the command on a fresh X server of its own; run it in a
# subshell of its own (in the background), whose desktop it is.
on_own_display() {
    local work
    work=$(mktemp -d)
    start_desktop "$work" || return 1
    local code=0
    "$@" || code=$?
    stop_desktop
    wait "$DESKTOP_PID" 2>/dev/null || true
    rm -rf "$work"
    return $code
}

memcheck() {
    on_own_display valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
        --show-leak-kinds=definite --errors-for-leak-kinds=definite --child-silent-after-fork=yes \
        --num-callers=30 --suppressions=tests/reliability/valgrind.supp \
        --log-file="$logs/$1.memcheck.log" "$runner" "$1" "$memcheck_frames"
}

failed=0
pids=()
if [ "$memcheck_frames" -gt 0 ]; then
    echo "== memcheck, $memcheck_frames frames each"
    for program in "${PROGRAMS[@]}"; do
        memcheck "$program" >"$logs/$program.memcheck.out" 2>&1 &
        pids+=($!)
    done
fi
for i in "${!pids[@]}"; do
    program=${PROGRAMS[$i]}
    code=0
    wait "${pids[$i]}" || code=$?
    summary=$(grep -h 'ERROR SUMMARY' "$logs/$program.memcheck.log" | sed 's/^==[0-9]*== //')
    definite=$(grep -h 'definitely lost:' "$logs/$program.memcheck.log" | sed 's/^.*lost: //')
    echo "$program: exit $code; $summary; definitely lost: ${definite:-0 bytes}"
    [ "$code" -eq 0 ] || failed=1
done

echo "== resident memory, $frames frames each"
pids=()
for program in "${PROGRAMS[@]}"; do
    on_own_display "$runner" "$program" "$frames" >"$logs/$program.frames.out" 2>&1 &
    pids+=($!)
done
for i in "${!PROGRAMS[@]}"; do
    program=${PROGRAMS[$i]}
    code=0
    wait "${pids[$i]}" || code=$?
    cat "$logs/$program.frames.out"
    # "... resident kB by frame: 1:A W:B ... N:C": growth after the warm-up, and in the second
    # half of the run, where a leak would show and a driver's caches would have settled.
    read -r warm half last < <(tr ' ' '\n' <"$logs/$program.frames.out" | awk -F: -v n="$frames" '
        NF == 2 && $1 ~ /^[0-9]+$/ { kb[$1] = $2; if ($1 > 1 && warm == "") warm = $2 }
        END { print warm, kb[int(n / 2)], kb[n] }')
    if [ "$code" -ne 0 ] || [ -z "${last:-}" ] || [ $((last - half)) -gt "$max_growth_kb" ]; then
        echo "$program: FAILED (exit $code)"
        failed=1
    fi
    echo "$program: $((last - warm)) kB more after the warm-up, $((last - half)) kB in the second half"
done
exit $failed
