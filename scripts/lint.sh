#!/usr/bin/env bash
# Formatting, clang-tidy and cppcheck over the project's own C++ files.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
install_missing clang-format clang-tidy cppcheck

cmake -S . -B build >/dev/null
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
mapfile -t units < <(git ls-files '*.cpp' | grep -v '^tests/fuzz/')
mapfile -t linux_units < <(printf '%s\n' "${units[@]}" | grep -v '^host/win32/')
clang-tidy -p build --quiet "${linux_units[@]}" 2>/dev/null | grep -E 'warning:|error:' && exit 1
# The Win32 layer compiles only against the Windows headers: checked in the cross build.
install_missing g++-mingw-w64-x86-64-posix
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCLASH_BUILD_BENCH=OFF >/dev/null
mingw_cxx=$(x86_64-w64-mingw32-g++-posix -print-file-name=include)/c++
clang-tidy -p build-windows --quiet host/win32/*.cpp --extra-arg=--target=x86_64-w64-mingw32 \
    --extra-arg=-isystem"$mingw_cxx" --extra-arg=-isystem"$mingw_cxx"/x86_64-w64-mingw32 \
    2>/dev/null | grep -E 'warning:|error:' && exit 1
cppcheck --quiet --error-exitcode=1 --enable=warning,performance,portability --std=c++20 --library=googletest \
    --suppress=missingIncludeSystem -I . "${units[@]}"
echo "lint: clean"
