#!/usr/bin/env bash
# The Debian package's files, unpacked but not installed: lintian, with every tag it knows
# shown, finds no error, no unhardened program and no needless section; the package depends on
# the OpenGL library that SDL loads; each program is built with the stack protector, of which
# lintian says nothing, and hardening-check finds every protection in it (stack-clash protection
# among them) but control-flow protection, which it cannot see on Debian 12; the AppStream
# validator finds nothing
# to say of the metainfo, desktop entries and icons, and a software catalog composed from the
# files, as a distribution composes one for its software centres, lists every program.
#   tests/package/deb-files.sh DEB WORK
set -euo pipefail
deb=$1
work=$2
# shellcheck source=scripts/lib/programs.sh
source "$(dirname "$0")/../../scripts/lib/programs.sh"

echo "== lintian --pedantic -I"
lintian --pedantic -I --fail-on error "$deb" | tee "$work/lintian.out"
if grep -E ': (hardening-[a-z-]+|binary-has-unneeded-section) ' "$work/lintian.out"; then
    echo "lintian finds a program unhardened or carrying a needless section"
    exit 1
fi

echo "== its dependencies"
depends=$(dpkg-deb --field "$deb" Depends)
echo "$depends"
# SDL loads libGL.so.1 when a program opens its window; no binary names it.
if ! grep -qE '(^|, )libgl1( |,|$)' <<<"$depends"; then
    echo "the package does not depend on libgl1"
    exit 1
fi

rm -rf "$work/files"
dpkg-deb -x "$deb" "$work/files"
echo "== hardening-check"
# Control-flow protection shows in a program's note only when every object linked into it is
# marked, and Debian 12's C start files (Scrt1.o, crti.o, crtn.o) are not: the package stage
# checks the programs' own objects for it instead.
hardening-check --nocfprotection "${PROGRAMS[@]/#/$work/files/usr/bin/}"
echo "== the stack protector"
for program in "${PROGRAMS[@]}"; do
    # -fstack-protector-strong guards every function with a local array, such as the host's.
    symbols=$(readelf --dyn-syms -W "$work/files/usr/bin/$program")
    if ! grep -q ' __stack_chk_fail@' <<<"$symbols"; then
        echo "$program: not built with the stack protector"
        exit 1
    fi
    echo "$program: built with the stack protector"
done

echo "== appstreamcli validate-tree"
# The validator knows no .example top-level domain, that of the project's host, and says so.
appstreamcli validate-tree --strict --pedantic --no-net --override=cid-maybe-not-rdns=pedantic \
    "$work/files"

echo "== appstreamcli compose"
rm -rf "$work/catalog"
appstreamcli compose --no-net --no-color --print-report=full --origin clash \
    --result-root="$work/catalog" "$work/files"
catalog=$(zcat "$work/catalog/usr/share/swcatalog/xml/clash.xml.gz")
for program in "${PROGRAMS[@]}"; do
    # The composer leaves out an application whose desktop entry or icon it cannot find.
    if ! grep -q "<launchable type=\"desktop-id\">$program.desktop</launchable>" <<<"$catalog"; then
        echo "$program: not in the software catalog"
        exit 1
    fi
    echo "$program: in the software catalog"
done
