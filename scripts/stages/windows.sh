#!/usr/bin/env bash
# The Windows programs: cross-compiles the five programs and their tests with mingw-w64 in
# build-windows/, runs the unit tests and the module digests there under Wine, then runs the
# programs end to end under Wine, each test on an X server of its own, with the native
# end-to-end driver (built in build-windows-e2e/).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/steps.sh
source scripts/lib/wine-prefix.sh

install_missing "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" \
    "${WINE_PACKAGES[@]}"

build=$PWD/build-windows
step "configuring build-windows/" build-windows/configure.log cmake -S . -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DCLASH_BUILD_BENCH=OFF
step "building everything for Windows" build-windows/build.log cmake --build "$build" -j "$(jobs)"

# A fresh Wine prefix for every run, inside the build.
step "making a fresh Wine prefix" build-windows/wine.log fresh_wine_prefix "$build/wine"

# One Wine session for all the unit tests, its server and services started apart with their
# output detached: started by a test, they would hold its output open and CTest would wait for
# them to linger out, seconds a test.
trap 'timeout 30 wineserver --kill 2>/dev/null || true' EXIT
wineserver --persistent </dev/null >/dev/null 2>&1
timeout 60 wineboot </dev/null >/dev/null 2>&1
step "running the tests under Wine" build-windows/test.log \
    ctest --test-dir "$build" --output-on-failure -j "$(jobs)"
timeout 30 wineserver --kill || true

e2e=$PWD/build-windows-e2e
step "configuring build-windows-e2e/" build-windows-e2e/configure.log cmake -S . -B "$e2e" \
    -DCMAKE_BUILD_TYPE=Release -DCLASH_BUILD_BENCH=OFF -DCLASH_WINDOWS_BUILD="$build"
step "building the end-to-end driver" build-windows-e2e/build.log \
    cmake --build "$e2e" --target e2e_tests -j "$(jobs)"
step "running the programs end to end under Wine" build-windows-e2e/test.log \
    ctest --test-dir "$e2e" --output-on-failure -R '^Wine/'
