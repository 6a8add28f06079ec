#!/usr/bin/env bash
# Builds the release files in dist/: the Windows programs' zip, the Debian packages for amd64 and
# arm64 and the web site's zip, and SHA256SUMS over them, from the presets package
# (build/package/), arm64-package (build/arm64-package/), windows (build/windows/) and browser
# (build/browser/). Two builds of one commit give the same bytes,
# wherever and whenever they run: every date in the files is the last commit's
# (SOURCE_DATE_EPOCH, kept when it is set already), every mode the same, and the zips list their
# files in one order.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/steps.sh
source scripts/lib/programs.sh

install_missing "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" \
    "${PACKAGE_PACKAGES[@]}" "${ARM64_PACKAGES[@]}"

if [ -z "${SOURCE_DATE_EPOCH:-}" ] &&
    ! SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null); then
    echo "no commit to date the release files by: set SOURCE_DATE_EPOCH (seconds since 1970)" >&2
    exit 1
fi
export SOURCE_DATE_EPOCH
# What the builds and cpack write is read and run by all, whatever the caller's umask: cpack
# takes the package's members' modes from the files.
umask 0022

stage=build/release-files
rm -rf dist "$stage"
mkdir -p dist "$stage"

# The Debian package, with its icons and desktop entries.
step "configuring build/package/" build/package/configure.log cmake --preset package
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)
step "building the programs, their icons and manual pages" build/package/build.log \
    cmake --build --preset package -j "$(jobs)"
step "making the Debian package" build/package/cpack.log \
    cpack --config build/package/CPackConfig.cmake -B "$stage/deb"
cp "$stage/deb/clash_${version}_amd64.deb" dist/

# The same package for 64-bit ARM (Raspberry Pi OS), cross-compiled against the arm64 libraries;
# dpkg-shlibdeps finds them where multiarch put them.
step "configuring build/arm64-package/" build/arm64-package/configure.log \
    cmake --preset arm64-package
step "building the arm64 programs, their icons and manual pages" build/arm64-package/build.log \
    cmake --build --preset arm64-package -j "$(jobs)"
step "making the arm64 Debian package" build/arm64-package/cpack.log \
    cpack --config build/arm64-package/CPackConfig.cmake -B "$stage/deb-arm64"
cp "$stage/deb-arm64/clash_${version}_arm64.deb" dist/

# The functions below run as steps, where a failing command does not end the function by
# itself (set -e holds no sway inside a condition): each failure returns at once.

# zip_folder NAME: dist/NAME.zip from the folder $stage/NAME, its files in the order of their
# names, each dated SOURCE_DATE_EPOCH (in UTC: zip keeps local times) and readable by all.
zip_folder() {
    chmod -R u=rwX,go=rX "$stage/$1" || return 1
    find "$stage/$1" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} + || return 1
    (cd "$stage" && find "$1" | LC_ALL=C sort | TZ=UTC zip -X -@ "../../dist/$1.zip")
}

# The Windows programs, stripped, with a README in Windows' line endings.
step "configuring build/windows/" build/windows/configure.log cmake --preset windows
step "building the Windows programs" build/windows/build.log \
    cmake --build --preset windows -j "$(jobs)" --target "${PROGRAMS[@]}"
windows_zip() {
    local name=clash-$version-windows-x86_64
    mkdir -p "$stage/$name" || return 1
    for program in "${PROGRAMS[@]}"; do
        x86_64-w64-mingw32-strip -o "$stage/$name/$program.exe" \
            "build/windows/demos/$program.exe" || return 1
    done
    sed 's/$/\r/' packaging/README-windows.txt >"$stage/$name/README.txt" || return 1
    zip_folder "$name"
}
step "making the Windows zip" "$stage/windows-zip.log" windows_zip

# The web site (./run web build writes build/browser/site/).
web_zip() {
    local name=clash-$version-web
    ./run web build || return 1
    cp -r build/browser/site "$stage/$name" || return 1
    zip_folder "$name"
}
step "building the web site and its zip" "$stage/web-zip.log" web_zip

(cd dist && sha256sum -- *.zip *.deb >SHA256SUMS)
echo "release files in dist/:"
du -h dist/*
