#!/usr/bin/env bash
# The release files, tested as their users meet them: makes them (scripts/package.sh), and makes
# them again from a copy of the tree under a path with a quote and a $ in it, later, in another
# time zone and with another umask, to the same bytes; checks each Debian package (amd64, arm64)
# with lintian, its dependencies and its programs' hardening, holds the module digests built
# with the package's flags to the table, installs the package, runs a program from it (the arm64
# one under QEMU) and removes it; unpacks the Windows zip into a fresh folder, checks the programs' headers and
# resources and runs each program under Wine from there; unpacks the web zip, serves it with the
# site's server and loads its gallery page in Chromium.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/steps.sh
source scripts/lib/wine-prefix.sh
source scripts/lib/site-server.sh
source scripts/lib/programs.sh

install_missing "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" \
    "${WINE_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${PACKAGE_CHECK_PACKAGES[@]}" \
    "${ARM64_PACKAGES[@]}" "${PACKAGE_TEST_PACKAGES[@]}" "${SERVER_PACKAGES[@]}" \
    "${NODE_PACKAGES[@]}" "${BROWSER_PACKAGES[@]}"

scripts/package.sh
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)
work=build/package/test
as_root rm -rf "$work"
mkdir -p "$work"

# The copy holds what the tree holds, changes not yet committed included, and is dated by the
# same commit. A shell that read its path as words would break the build or write elsewhere.
copy="$PWD/$work/it's \$x/clash"
build_again_elsewhere() {
    local epoch
    epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)} || return 1
    mkdir -p "$copy" || return 1
    git ls-files -z --cached --others --exclude-standard |
        tar --create --null --files-from=- --ignore-failed-read | tar --extract -C "$copy" ||
        return 1
    (cd "$copy" && umask 0002 && TZ=Pacific/Kiritimati SOURCE_DATE_EPOCH=$epoch ./run package) ||
        return 1
    tests/package/same-files.sh dist "$copy/dist"
}
step "making the release files again elsewhere, later: the same bytes" "$work/again.log" \
    build_again_elsewhere

# The Debian packages, for amd64 and for arm64 (its programs run under QEMU): their files, and
# their programs hardened without a change to what they compute.
# What hardening-check cannot tell here: stack-clash protection shows only in functions whose
# frames pass a page, which the programs have none of, so every compilation must ask for it;
# control-flow protection shows in a program's note only when every object linked is marked,
# and Debian 12's C start files are not, so every object of the package's build must be.
#   stack_clash_and_control_flow_protected BUILD NOTE
stack_clash_and_control_flow_protected() {
    local build=$1 note=$2
    local commands unasked object unmarked=0
    commands=$(grep '"command":' "$build/compile_commands.json") || return 1
    unasked=$(grep -v -- ' -fstack-clash-protection ' <<<"$commands" || true)
    if [ -n "$unasked" ]; then
        echo "compiled without stack-clash protection:"
        echo "$unasked"
        return 1
    fi
    echo "every one of $(wc -l <<<"$commands") compilations asks for stack-clash protection"
    while IFS= read -r -d '' object; do
        if ! readelf --notes "$object" | grep -q "$note"; then
            echo "$object: not built with control-flow protection"
            unmarked=1
        fi
    done < <(find "$build" -path "$work" -prune -o -name '*.o' -print0)
    [ "$unmarked" -eq 0 ] && echo "every object is marked for control-flow protection ($note)"
}
# Whether this machine lets a private mount namespace lay an overlay over its root file system.
throwaway_root_possible() {
    local trial=$work/trial
    mkdir -p "$trial/upper" "$trial/work" "$trial/root"
    as_root unshare --mount mount -t overlay overlay \
        -o "lowerdir=/,upperdir=$trial/upper,workdir=$trial/work" "$trial/root" 2>/dev/null
}
# check_deb ARCHITECTURE PRESET NOTE: the package of that architecture, built by that preset,
# whose objects carry that control-flow note.
check_deb() {
    local architecture=$1 preset=$2 note=$3
    local deb=dist/clash_${version}_$architecture.deb
    local checks=$work/$architecture
    mkdir -p "$checks"
    step "checking the $architecture package: lintian, its programs' hardening, AppStream" \
        "$checks/files.log" tests/package/deb-files.sh "$deb" "$checks"
    step "building the module digests with the $architecture package's flags" \
        "build/$preset/digests.log" \
        cmake --build --preset "$preset" -j "$(jobs)" --target module_digest
    step "comparing them with the table" "build/$preset/digests-test.log" ctest --preset "$preset"
    step "checking the $architecture package's build for stack-clash, control-flow protection" \
        "$checks/protection.log" stack_clash_and_control_flow_protected "build/$preset" "$note"
    local where="on this machine"
    local install=(as_root tests/package/deb-check.sh "$deb" "$checks/deb")
    if throwaway_root_possible; then
        where="in a throwaway root"
        install=(as_root unshare --mount --propagation private
            tests/package/deb-check.sh "$deb" "$checks/deb" --root)
    fi
    step "installing the $architecture package $where, running gridclash, removing it" \
        "$checks/deb.log" "${install[@]}"
}
check_deb amd64 package 'x86 feature: IBT, SHSTK'
check_deb arm64 arm64-package 'AArch64 feature: BTI, PAC'

# The Windows zip: exactly the programs and the README, importing only system DLLs, each run
# under Wine from the folder it was unpacked into.
windows=$PWD/$work/windows/clash-$version-windows-x86_64
check_windows_zip() {
    # A step's function goes on past a failing command: each check returns at once.
    unzip "dist/clash-$version-windows-x86_64.zip" -d "$work/windows" || return 1
    local files
    files=$(cd "$windows" && find . -mindepth 1 -printf '%P\n' | sort) || return 1
    [ "$files" = "$(printf '%s\n' README.txt "${PROGRAMS[@]/%/.exe}" | sort)" ] || return 1
    local program
    local dll
    for program in "$windows"/*.exe; do
        for dll in $(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
            echo "$(basename "$program") imports $dll"
            case "${dll,,}" in
                opengl32.dll | glu32.dll | gdi32.dll | user32.dll | kernel32.dll | msvcrt.dll) ;;
                *) return 1 ;;
            esac
        done
    done
}
step "unpacking the Windows zip, checking its files and their DLLs" "$work/windows.log" \
    check_windows_zip
step "checking the Windows programs' hardening, icons and versions" "$work/windows-files.log" \
    tests/package/windows-programs.sh "$windows" "$version"
step "making a fresh Wine prefix" "$work/wine.log" fresh_wine_prefix "$PWD/$work/wine"
e2e=build/windows-e2e
step "configuring $e2e/" "$e2e/configure.log" cmake --preset windows-e2e
step "building the end-to-end driver" "$e2e/build.log" cmake --build --preset windows-e2e -j "$(jobs)"
run_unpacked_programs() {
    local driver=$PWD/$e2e/tests/e2e/e2e_tests
    local prefix=$PWD/$work/wine
    local log=$PWD/$work/windows-run.out
    (cd "$windows" && CLASH_WINE_PROGRAMS=$windows CLASH_WINE_PREFIX=$prefix "$driver" \
        --gtest_filter='Wine/ProgramTest.EscapeEndsItWithinASecond/*') | tee "$log"
    grep -q "^\\[  PASSED  \\] ${#PROGRAMS[@]} tests" "$log"
}
step "running the unpacked Windows programs under Wine, each ending on Escape" \
    "$work/windows-run.log" run_unpacked_programs

# The web zip.
check_web_zip() {
    unzip "dist/clash-$version-web.zip" -d "$work/web" || return 1
    serve_site "$work/web/clash-$version-web" 0
    local code=0
    node tests/package/page-errors.mjs "${site_address}index.html" || code=$?
    stop_site
    return "$code"
}
step "serving the unpacked web zip and loading its gallery in Chromium" "$work/web.log" \
    check_web_zip
