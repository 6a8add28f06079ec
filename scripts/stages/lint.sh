#!/usr/bin/env bash
# Formatting, clang-tidy and cppcheck over the project's own C++ files.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/steps.sh
install_missing clang-format clang-tidy cppcheck

cmake --preset release >/dev/null
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
mapfile -t units < <(git ls-files '*.cpp' | grep -v '^tests/fuzz/')
mapfile -t linux_units < <(printf '%s\n' "${units[@]}" | grep -v -e '^host/win32/' -e 'Win32\.cpp$' \
    -e '^host/browser/')
clang-tidy -p build/release --quiet "${linux_units[@]}" 2>/dev/null | grep -E 'warning:|error:' && exit 1
# The Win32 layer and its tests compile only against the Windows headers: checked in the cross
# build.
install_missing g++-mingw-w64-x86-64-posix
cmake --preset windows >/dev/null
mingw_cxx=$(x86_64-w64-mingw32-g++-posix -print-file-name=include)/c++
clang-tidy -p build/windows --quiet host/win32/*.cpp tests/host/*Win32.cpp \
    --extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-isystem"$mingw_cxx" \
    --extra-arg=-isystem"$mingw_cxx"/x86_64-w64-mingw32 \
    2>/dev/null | grep -E 'warning:|error:' && exit 1
# The browser layer compiles only against Emscripten's headers: checked in the browser build, as the
# WebAssembly target that em++ compiles for. That target has no thread-safe statics, and there
# bugprone-dynamic-static-initializers takes every extern variable for a dynamically initialised one.
install_missing emscripten
cmake --preset browser >/dev/null
sysroot=/usr/share/emscripten/cache/sysroot
clang-tidy -p build/browser --quiet --checks=-bugprone-dynamic-static-initializers host/browser/*.cpp \
    --extra-arg=--target=wasm32-unknown-emscripten \
    --extra-arg=-nostdinc++ --extra-arg=-nostdlibinc --extra-arg=-isystem"$sysroot"/include/compat \
    --extra-arg=-isystem"$sysroot"/include/c++/v1 --extra-arg=-isystem"$sysroot"/include \
    --extra-arg=-D__EMSCRIPTEN__ --extra-arg=-D_LIBCPP_ABI_VERSION=2 \
    2>/dev/null | grep -E 'warning:|error:' && exit 1
cppcheck --quiet --error-exitcode=1 --enable=warning,performance,portability --std=c++20 --library=googletest \
    --suppress=missingIncludeSystem -I . "${units[@]}"
echo "lint: clean"
