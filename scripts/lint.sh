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
clang-tidy -p build --quiet "${units[@]}" 2>/dev/null | grep -E 'warning:|error:' && exit 1
cppcheck --quiet --error-exitcode=1 --enable=warning,performance,portability --std=c++20 --library=googletest \
    --suppress=missingIncludeSystem -I . "${units[@]}"
echo "lint: clean"
