#!/usr/bin/env bash
# Two release folders hold the same files, byte for byte: their SHA256SUMS are the same. Where
# they differ, says which files differ and how: the entries of a zip or a Debian package whose
# dates, modes, sizes or order differ, or how many bytes of another file.
#   tests/package/same-files.sh DIST DIST
set -euo pipefail
first=$1
second=$2

if diff "$first/SHA256SUMS" "$second/SHA256SUMS"; then
    echo "the same files:"
    cat "$first/SHA256SUMS"
    exit 0
fi
# listing FILE: what a reader of FILE sees of its entries, one a line.
listing() {
    case $1 in
        *.zip) unzip -Z -T -l "$1" | tail -n +3 | head -n -1 ;;
        *.deb) dpkg-deb --contents "$1" ;;
    esac
}
while read -r _ name; do
    if cmp -s "$first/$name" "$second/$name"; then
        continue
    fi
    echo "== $name differs in $(cmp -l "$first/$name" "$second/$name" 2>/dev/null | wc -l) bytes"
    diff <(listing "$first/$name") <(listing "$second/$name") || true
done <"$first/SHA256SUMS"
exit 1
