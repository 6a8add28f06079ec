#!/usr/bin/env bash
# The Debian package's files, unpacked but not installed: lintian, with every tag it knows
# shown, finds no error, no unhardened program and no needless section; each program is built
# with the stack protector, of which lintian says nothing.
#   tests/package/deb-files.sh DEB WORK
set -euo pipefail
deb=$1
work=$2
programs=(gridclash ringclash tiltclash orbclash crateclash)

echo "== lintian --pedantic -I"
lintian --pedantic -I --fail-on error "$deb" | tee "$work/lintian.out"
if grep -E ': (hardening-[a-z-]+|binary-has-unneeded-section) ' "$work/lintian.out"; then
    echo "lintian finds a program unhardened or carrying a needless section"
    exit 1
fi

rm -rf "$work/files"
dpkg-deb -x "$deb" "$work/files"
echo "== the stack protector"
for program in "${programs[@]}"; do
    # -fstack-protector-strong guards every function with a local array, such as the host's.
    symbols=$(readelf --dyn-syms -W "$work/files/usr/bin/$program")
    if ! grep -q ' __stack_chk_fail@' <<<"$symbols"; then
        echo "$program: not built with the stack protector"
        exit 1
    fi
    echo "$program: built with the stack protector"
done
