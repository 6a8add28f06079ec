#!/usr/bin/env bash
# ./run gridclash without a display, its screenshot folder a small file system of its own in a
# private mount namespace: writable, it saves screenshots/gridclash.png and prints its path;
# read-only or full, it says in one line which file it cannot write and why, ends with 1, leaves
# no empty or partial file, and ends the program before its X server (no "X connection ...
# broken"). Skipped (77) where no private mount namespace can be made.
#   tests/scripts/headless-screenshot-test.sh SOURCE_FOLDER
set -euo pipefail
source_folder=$(readlink -f "$1")
if ! unshare --mount true 2>/dev/null; then
    echo "skipped: no private mount namespace here"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot=$source_folder/screenshots/gridclash.png
mkdir -p "$source_folder/screenshots"

# run KIND: ./run gridclash with the screenshot folder a tmpfs that is writable, read-only or
# full; sets code, out and err to its exit code and output, and files to the files it left
# there (a full folder's filler aside) with the first bytes of each.
run() {
    code=0
    unshare --mount --propagation private bash -s "$source_folder" "$1" "$work" <<'IN' || code=$?
set -euo pipefail
folder=$1/screenshots
case $2 in
    writable) mount -t tmpfs -o size=16m tmpfs "$folder" ;;
    read-only) mount -t tmpfs -o ro tmpfs "$folder" ;;
    full)
        mount -t tmpfs -o size=64k tmpfs "$folder"
        dd if=/dev/zero of="$folder/filler" bs=4k 2>/dev/null || true
        ;;
esac
code=0
(cd "$1" && env -u DISPLAY -u WAYLAND_DISPLAY ./run gridclash) >"$3/out" 2>"$3/err" || code=$?
for file in "$folder"/* "$folder"/.[!.]*; do
    [ -e "$file" ] && [ "$file" != "$folder/filler" ] &&
        echo "$(basename "$file") $(head -c 4 "$file" | od -An -tx1 | tr -d ' ')"
done >"$3/files"
exit "$code"
IN
    out=$(cat "$work/out")
    err=$(cat "$work/err")
    files=$(cat "$work/files")
}

failures=0
# check CASE: reports the case as passed, or as failed with what the run did.
check() {
    if [ "$verdict" = ok ]; then
        echo "ok: $1"
        return
    fi
    echo "FAILED: $1: exit $code, files: ${files:-none}"
    sed 's/^/    out: /' "$work/out"
    sed 's/^/    err: /' "$work/err"
    failures=$((failures + 1))
}

run writable
verdict=failed
if [ "$code" = 0 ] && [ "$(tail -n 1 <<<"$out")" = "$shot" ] &&
    [ "$files" = "gridclash.png 89504e47" ]; then
    verdict=ok
fi
check "a writable folder gets the screenshot, and its path is printed"

for kind in read-only full; do
    run "$kind"
    reason=$([ "$kind" = full ] && echo "No space left on device" || echo "Read-only file system")
    verdict=failed
    if [ "$code" = 1 ] && [ "$err" = "cannot write $shot: $reason" ] && [ -z "$files" ] &&
        ! grep -q "X connection" <<<"$out$err"; then
        verdict=ok
    fi
    check "a $kind folder: one line naming the file and why, exit 1, no file left, no X line"
done
[ "$failures" -eq 0 ]
