#!/usr/bin/env bash
# Formatting, clang-tidy and cppcheck over the project's own C++ files.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/steps.sh
install_missing clang-format clang-tidy cppcheck

cmake -S . -B build >/dev/null
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
mapfile -t units < <(git ls-files '*.cpp' | grep -v '^tests/fuzz/')
mapfile -t linux_units < <(printf '%s\n' "${units[@]}" | grep -v -e '^host/win32/' -e 'Win32\.cpp$' \
    -e '^host/browser/' -e '^demos/.*Layer\.cpp$')
clang-tidy -p build --quiet "${linux_units[@]}" 2>/dev/null | grep -E 'warning:|error:' && exit 1
# The Win32 layer and its tests compile only against the Windows headers: checked in the cross
# build.
install_missing g++-mingw-w64-x86-64-posix
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCLASH_BUILD_BENCH=OFF >/dev/null
mingw_cxx=$(x86_64-w64-mingw32-g++-posix -print-file-name=include)/c++
clang-tidy -p build-windows --quiet host/win32/*.cpp tests/host/*Win32.cpp \
    --extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-isystem"$mingw_cxx" \
    --extra-arg=-isystem"$mingw_cxx"/x86_64-w64-mingw32 \
    2>/dev/null | grep -E 'warning:|error:' && exit 1
# The browser layer and the exports of the pages' layers compile only against Emscripten's
# headers: checked in the web build, as the WebAssembly target that em++ compiles for. That target
# has no thread-safe statics, and there bugprone-dynamic-static-initializers takes every extern
# variable for a dynamically initialised one.
install_missing emscripten
NODE_PATH=/usr/share/nodejs cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake \
    -DCLASH_BUILD_TESTS=OFF -DCLASH_BUILD_BENCH=OFF >/dev/null
sysroot=/usr/share/emscripten/cache/sysroot
clang-tidy -p build-web --quiet --checks=-bugprone-dynamic-static-initializers host/browser/*.cpp \
    demos/*/*Layer.cpp \
    --extra-arg=--target=wasm32-unknown-emscripten \
    --extra-arg=-nostdinc++ --extra-arg=-nostdlibinc --extra-arg=-isystem"$sysroot"/include/compat \
    --extra-arg=-isystem"$sysroot"/include/c++/v1 --extra-arg=-isystem"$sysroot"/include \
    --extra-arg=-D__EMSCRIPTEN__ --extra-arg=-D_LIBCPP_ABI_VERSION=2 \
    2>/dev/null | grep -E 'warning:|error:' && exit 1
cppcheck --quiet --error-exitcode=1 --enable=warning,performance,portability --std=c++20 --library=googletest \
    --suppress=missingIncludeSystem -I . "${units[@]}"
echo "lint: clean"
