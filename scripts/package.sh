#!/usr/bin/env bash
# Builds the release files in dist/: the Windows programs' zip, the Debian package and the web
# site's zip, and SHA256SUMS over them. The Debian package builds in build-package/, the Windows
# programs in build-windows/ (Release), which the Windows test stage shares.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/steps.sh

install_missing "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" \
    "${PACKAGE_PACKAGES[@]}"

programs=(gridclash ringclash tiltclash orbclash crateclash)
stage=build-package/stage
rm -rf dist "$stage"
mkdir -p dist "$stage"

# The Debian package, from build-package/ with its icons and desktop entries.
step "configuring build-package/" build-package/configure.log cmake -S . -B build-package \
    -DCMAKE_BUILD_TYPE=Release -DCLASH_BUILD_BENCH=OFF -DCLASH_PACKAGE=ON
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-package/CMakeCache.txt)
step "building the programs, their icons and manual pages" build-package/build.log \
    cmake --build build-package -j "$(jobs)" \
    --target "${programs[@]}" "${programs[@]/%/_desktop}" changelog
step "making the Debian package" build-package/cpack.log \
    cpack --config build-package/CPackConfig.cmake -B "$stage/deb"
cp "$stage/deb/clash_${version}_amd64.deb" dist/

# The Windows programs, from build-windows/, stripped, with a README in Windows' line endings.
step "configuring build-windows/" build-windows/configure.log cmake -S . -B build-windows \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DCLASH_BUILD_BENCH=OFF
step "building the Windows programs" build-windows/build.log cmake --build build-windows \
    -j "$(jobs)" --target "${programs[@]}"
windows_zip() {
    local name=clash-$version-windows-x86_64
    mkdir -p "$stage/$name"
    for program in "${programs[@]}"; do
        x86_64-w64-mingw32-strip -o "$stage/$name/$program.exe" "build-windows/demos/$program.exe"
    done
    sed 's/$/\r/' packaging/README-windows.txt >"$stage/$name/README.txt"
    (cd "$stage" && zip -r -X "../../dist/$name.zip" "$name")
}
step "making the Windows zip" "$stage/windows-zip.log" windows_zip

# The web site, once this project has a web build (./run web build writes build-web/site/).
web_zip() {
    local name=clash-$version-web
    ./run web build
    cp -r build-web/site "$stage/$name"
    (cd "$stage" && zip -r -X "../../dist/$name.zip" "$name")
}
if grep -qE '^[[:space:]]*web[[:space:]]*[)|]' run; then
    step "building the web site and its zip" "$stage/web-zip.log" web_zip
else
    echo "web build not available: no web zip"
fi

(cd dist && sha256sum -- *.zip *.deb >SHA256SUMS)
echo "release files in dist/:"
du -h dist/*
