#!/usr/bin/env bash
# The Windows programs: cross-compiles the five programs and their tests with mingw-w64 (preset
# windows, build/windows/), runs the unit tests and the module digests there under Wine, then
# runs the programs end to end under Wine, each test on an X server of its own, with the Linux
# end-to-end driver (preset windows-e2e, build/windows-e2e/). Each ctest run starts on a fresh
# Wine prefix, build/windows/wine/ (tests/windows/wine-test-session).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/steps.sh

install_missing "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" \
    "${WINE_PACKAGES[@]}"

step "configuring build/windows/" build/windows/configure.log cmake --preset windows
step "building everything for Windows" build/windows/build.log \
    cmake --build --preset windows -j "$(jobs)"
step "running the tests under Wine" build/windows/test.log ctest --preset windows -j "$(jobs)"

step "configuring build/windows-e2e/" build/windows-e2e/configure.log cmake --preset windows-e2e
step "building the end-to-end driver" build/windows-e2e/build.log \
    cmake --build --preset windows-e2e -j "$(jobs)"
step "running the programs end to end under Wine" build/windows-e2e/test.log \
    ctest --preset windows-e2e
