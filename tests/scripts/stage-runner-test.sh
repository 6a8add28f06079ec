#!/usr/bin/env bash
# The test-stage runner (scripts/test.sh), run as a copy beside stand-in stages that only say
# their name, one stand-in for each script in the real scripts/stages/ and none with the run bit
# (a stage must not need it): the runner runs every stage, or those named in the order named;
# an unknown stage, a stage without its script and a script not in its list each fail the run
# before any stage runs; a failing stage ends the run.
#   tests/scripts/stage-runner-test.sh SOURCE_FOLDER
set -euo pipefail
source_folder=$1
stages=()
for script in "$source_folder"/scripts/stages/*.sh; do
    stages+=("$(basename "$script" .sh)")
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# copy: a fresh copy of the runner and its stand-in stages in $work/copy.
copy() {
    rm -rf "$work/copy"
    mkdir -p "$work/copy/scripts/stages"
    cp "$source_folder/scripts/test.sh" "$work/copy/scripts/test.sh"
    local stage
    for stage in "${stages[@]}"; do
        echo "echo ran $stage" >"$work/copy/scripts/stages/$stage.sh"
    done
}

# expect CASE CODE PATTERN RAN [ARGUMENT...]: runs the copy with the arguments and checks its
# exit code, that its output matches the extended regular expression PATTERN, and that the
# stages that ran are RAN (names separated by spaces, in order).
expect() {
    local name=$1 code=$2 pattern=$3 ran=$4
    shift 4
    local actual=0
    bash "$work/copy/scripts/test.sh" "$@" >"$work/out" 2>&1 || actual=$?
    local actual_ran
    actual_ran=$(sed -n 's/^ran //p' "$work/out" | paste -sd ' ')
    if [ "$actual" -ne "$code" ] || ! grep -qE -- "$pattern" "$work/out" ||
        [ "$actual_ran" != "$ran" ]; then
        echo "FAILED: $name: exit $actual (expected $code), ran \"$actual_ran\" (expected \"$ran\"):"
        sed 's/^/    /' "$work/out"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

first=${stages[0]}
last=${stages[${#stages[@]} - 1]}

copy
everything=$(bash "$work/copy/scripts/test.sh" | sed -n 's/^ran //p' | sort | paste -sd ' ')
if [ "$everything" != "$(printf '%s\n' "${stages[@]}" | sort | paste -sd ' ')" ]; then
    echo "FAILED: a full run ran \"$everything\", not every stage once: ${stages[*]}"
    failures=$((failures + 1))
else
    echo "ok: a full run runs every stage once"
fi
expect "the stages named, in the order named" 0 "every test passed" "$last $first" "$last" "$first"
expect "an unknown stage" 2 "no such test stage: nosuch" "" "$first" nosuch

rm "$work/copy/scripts/stages/$first.sh"
expect "a stage without its script, in a full run" 1 "stage $first has no script" ""
expect "a stage without its script, in a run of another" 1 "stage $first has no script" "" "$last"

copy
echo "echo ran extra" >"$work/copy/scripts/stages/extra.sh"
expect "a script not in the list" 1 "extra.sh is not a listed test stage" "" "$first"

copy
echo "echo ran $first; exit 3" >"$work/copy/scripts/stages/$first.sh"
expect "a failing stage ends the run" 3 "ran $first" "$first" "$first" "$last"

[ "$failures" -eq 0 ]
