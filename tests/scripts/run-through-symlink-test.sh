#!/usr/bin/env bash
# ./run reached through a symlink finds its scripts: through a link in another folder, a relative
# link, and a link to a link, each runs ./run test --help and gets the list of stages.
#   tests/scripts/run-through-symlink-test.sh SOURCE_FOLDER
set -euo pipefail
run=$(readlink -f "$1/run")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/elsewhere"
ln -s "$run" "$work/bin/absolute"
ln -s "$(realpath --relative-to="$work/bin" "$run")" "$work/bin/relative"
ln -s "$work/bin/absolute" "$work/elsewhere/chained"
failures=0
for link in "$work/bin/absolute" "$work/bin/relative" "$work/elsewhere/chained"; do
    code=0
    (cd "$work" && "$link" test --help) >"$work/out" 2>&1 || code=$?
    if [ "$code" -ne 0 ] || ! grep -q '^usage: ./run test' "$work/out"; then
        echo "FAILED: $(basename "$link") -> $(readlink "$link"): exit $code:"
        sed 's/^/    /' "$work/out"
        failures=$((failures + 1))
    else
        echo "ok: $(basename "$link") -> $(readlink "$link")"
    fi
done
[ "$failures" -eq 0 ]
