#!/usr/bin/env bash
# Builds the release files in dist/: the Windows programs' zip, the Debian package and the web
# site's zip, and SHA256SUMS over them, from the presets package (build/package/), windows
# (build/windows/) and browser (build/browser/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/steps.sh
source scripts/lib/programs.sh

install_missing "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" \
    "${PACKAGE_PACKAGES[@]}"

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

# The Windows programs, stripped, with a README in Windows' line endings.
step "configuring build/windows/" build/windows/configure.log cmake --preset windows
step "building the Windows programs" build/windows/build.log \
    cmake --build --preset windows -j "$(jobs)" --target "${PROGRAMS[@]}"
windows_zip() {
    local name=clash-$version-windows-x86_64
    mkdir -p "$stage/$name"
    for program in "${PROGRAMS[@]}"; do
        x86_64-w64-mingw32-strip -o "$stage/$name/$program.exe" "build/windows/demos/$program.exe"
    done
    sed 's/$/\r/' packaging/README-windows.txt >"$stage/$name/README.txt"
    (cd "$stage" && zip -r -X "../../dist/$name.zip" "$name")
}
step "making the Windows zip" "$stage/windows-zip.log" windows_zip

# The web site (./run web build writes build/browser/site/).
web_zip() {
    local name=clash-$version-web
    ./run web build
    cp -r build/browser/site "$stage/$name"
    (cd "$stage" && zip -r -X "../../dist/$name.zip" "$name")
}
step "building the web site and its zip" "$stage/web-zip.log" web_zip

(cd dist && sha256sum -- *.zip *.deb >SHA256SUMS)
echo "release files in dist/:"
du -h dist/*
