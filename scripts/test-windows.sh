#!/usr/bin/env bash
# The Windows programs: cross-compiles the five programs and their tests with mingw-w64 in
# build-windows/, runs the unit tests and the module digests there under Wine, then runs the
# programs end to end under Wine, each test on an X server of its own, with the native
# end-to-end driver (built in build-windows-e2e/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

# The cross compiler (posix threads, for GoogleTest), GoogleTest's sources, Wine, and the
# libraries Wine loads at run time for its X11 and OpenGL drivers.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix googletest wine wine64 fonts-wine libgl1
    libgl1-mesa-dri libxrender1 libxrandr2 libxi6 libxcursor1 libxfixes3 libxinerama1
    libxcomposite1 libxxf86vm1)
install_missing "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

build=$PWD/build-windows
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DCLASH_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(jobs)"

# A fresh Wine prefix for every run, inside the build: no crash dialog (it would wait for a
# click and hang the run), and since the test desktops have no window manager, windows that
# Wine frames and places itself, caption and border as on Windows (a managed window would wait
# for a window manager at every change of state). Nothing here needs a display.
export WINEPREFIX=$build/wine WINEDEBUG=-all
unset DISPLAY
timeout 30 wineserver --kill 2>/dev/null || true
rm -rf "$WINEPREFIX"
timeout 120 wineboot --init >/dev/null 2>&1
wine_setting() { timeout 60 wine reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null; }
wine_setting 'HKCU\Software\Wine\WineDbg' ShowCrashDialog REG_DWORD 0
wine_setting 'HKCU\Software\Wine\X11 Driver' Decorated REG_SZ N
wine_setting 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N
timeout 60 wineserver --wait

# One Wine session for all the unit tests, its server and services started apart with their
# output detached: started by a test, they would hold its output open and CTest would wait for
# them to linger out, seconds a test.
trap 'timeout 30 wineserver --kill 2>/dev/null || true' EXIT
wineserver --persistent </dev/null >/dev/null 2>&1
timeout 60 wineboot </dev/null >/dev/null 2>&1
ctest --test-dir "$build" --output-on-failure -j "$(jobs)"
timeout 30 wineserver --kill || true

e2e=$PWD/build-windows-e2e
cmake -S . -B "$e2e" -DCMAKE_BUILD_TYPE=Release -DCLASH_BUILD_BENCH=OFF \
    -DCLASH_WINDOWS_BUILD="$build" >/dev/null
cmake --build "$e2e" --target e2e_tests -j "$(jobs)"
ctest --test-dir "$e2e" --output-on-failure -R '^Wine/'
