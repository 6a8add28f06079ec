#!/usr/bin/env bash
# The Windows programs' headers and resources, as the zip holds them: each is a console program
# that the loader may place at a random, high address and whose data it never executes; each
# carries its icon at 16, 32, 48 and 256 pixels and a version record with the project's version.
#   tests/package/windows-programs.sh FOLDER VERSION
set -euo pipefail
folder=$1
version=$2
IFS=. read -r major minor patch <<<"$version"
# FILEVERSION and PRODUCTVERSION as the fixed version record stores them: two 32-bit words,
# major and minor, then patch and build (0).
fixed_version=$(printf '%08x %08x' $((major << 16 | minor)) $((patch << 16)))

# value OUTPUT KEY: the word after KEY on the line of OUTPUT that starts with KEY.
value() { sed -n "s/^[[:space:]]*$2[[:space:]]\+\([^[:space:]]*\).*/\1/p" <<<"$1"; }

# check EXECUTABLE: prints what it finds, and each fault; fails when it finds one.
check() {
    local program
    program=$(basename "$1")
    local faults=0
    fault() {
        echo "$program: $1"
        faults=1
    }
    local headers
    headers=$(x86_64-w64-mingw32-objdump -p "$1")
    # 0x20 high-entropy ASLR, 0x40 ASLR (dynamic base), 0x100 DEP (NX compatible).
    local characteristics=$((16#$(value "$headers" DllCharacteristics)))
    [ $((characteristics & 0x160)) -eq $((0x160)) ] ||
        fault "DllCharacteristics $(printf '%#x' "$characteristics"), not all of 0x160"
    [ "$(value "$headers" Subsystem)" = 00000003 ] || fault "not a console program"

    # icotool reads a PNG inside an icon only from a file.
    wrestool -x --type=group_icon "$1" >"$icon"
    local icon_sizes
    icon_sizes=$(icotool -l "$icon" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | xargs)
    [ "$icon_sizes" = "16 32 48 256" ] || fault "icon sizes '$icon_sizes', not 16 32 48 256"

    # The fixed record, past the 40 bytes of the resource's lengths, type and key
    # (VS_VERSION_INFO): its signature 0xfeef04bd, its own version 1.0, then the file's version
    # and the product's; then the same as text.
    local record
    record=$(wrestool -x --raw --type=version "$1" | od -A n -t x4 -j 40 -N 24 | xargs)
    [ "$record" = "feef04bd 00010000 $fixed_version $fixed_version" ] ||
        fault "fixed version record '$record', not $version"
    local texts
    texts=$(wrestool -x --raw --type=version "$1" | strings -el)
    local key
    for key in FileVersion ProductVersion; do
        [ "$(grep -A1 -x "$key" <<<"$texts" | tail -n 1)" = "$version" ] ||
            fault "$key is not $version"
    done
    [ "$faults" -eq 0 ] || return 1
    echo "$program: ASLR, high-entropy ASLR, DEP, console; icon $icon_sizes; version $version"
}

icon=$(mktemp)
trap 'rm -f "$icon"' EXIT
failed=0
for executable in "$folder"/*.exe; do
    check "$executable" || failed=1
done
exit "$failed"
