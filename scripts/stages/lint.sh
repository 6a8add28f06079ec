#!/usr/bin/env bash
# Formatting, clang-tidy and cppcheck over the project's own C++ files; shellcheck over every
# shell script; Prettier's check over every JavaScript file, at the style of
# tests/browser/.prettierrc.json and the version pinned in tests/browser/package-lock.json.
# clang-tidy reads each file's flags from the compile_commands.json of the build it compiles in:
# the presets release, windows and browser, configured only.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/steps.sh
install_missing "${BUILD_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" "${EMSCRIPTEN_PACKAGES[@]}" \
    "${LINT_PACKAGES[@]}"
install_npm

# tidy BUILD OPTION... -- FILE...: clang-tidy over the files, one process a core; any warning or
# error it prints fails the stage.
tidy() {
    local build=$1
    shift
    local options=()
    while [ "$1" != -- ]; do
        options+=("$1")
        shift
    done
    shift
    if printf '%s\0' "$@" | xargs -0 -n 1 -P "$(jobs)" clang-tidy -p "$build" --quiet "${options[@]}" \
        2>/dev/null | grep -E 'warning:|error:'; then
        exit 1
    fi
}

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"

cmake --preset release >/dev/null
mapfile -t units < <(git ls-files '*.cpp' | grep -v '^tests/fuzz/')
mapfile -t linux_units < <(printf '%s\n' "${units[@]}" | grep -v -e '^host/win32/' -e 'Win32\.cpp$' \
    -e '^host/browser/' -e '^demos/.*Layer\.cpp$' -e '^tests/scenes/RecordsReaderTest\.cpp$')
# RefusedRecords.cpp is compiled by its tests one case at a time; case 0 is the sound one.
tidy build/release --extra-arg=-DREFUSED=0 -- "${linux_units[@]}"

# The Win32 layer and its tests compile only against the Windows headers: checked in the cross
# build.
cmake --preset windows >/dev/null
mingw_cxx=$(x86_64-w64-mingw32-g++-posix -print-file-name=include)/c++
tidy build/windows --extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-isystem"$mingw_cxx" \
    --extra-arg=-isystem"$mingw_cxx"/x86_64-w64-mingw32 -- host/win32/*.cpp tests/host/*Win32.cpp

# The browser layer, the exports of the pages' layers and the test of the pages' reader of them
# compile only against Emscripten's headers: checked in the browser build, as the WebAssembly
# target that em++ compiles for. That target has no thread-safe statics, and there
# bugprone-dynamic-static-initializers takes every extern variable for a dynamically initialised
# one.
cmake --preset browser >/dev/null
sysroot=/usr/share/emscripten/cache/sysroot
tidy build/browser --checks=-bugprone-dynamic-static-initializers \
    --extra-arg=--target=wasm32-unknown-emscripten \
    --extra-arg=-nostdinc++ --extra-arg=-nostdlibinc --extra-arg=-isystem"$sysroot"/include/compat \
    --extra-arg=-isystem"$sysroot"/include/c++/v1 --extra-arg=-isystem"$sysroot"/include \
    --extra-arg=-D__EMSCRIPTEN__ --extra-arg=-D_LIBCPP_ABI_VERSION=2 \
    --extra-arg=-isystem/usr/src/googletest/googletest/include --extra-arg=-DCLASH_RECORDS_JS='""' \
    -- host/browser/*.cpp demos/*Layer.cpp demos/*/*Layer.cpp tests/scenes/RecordsReaderTest.cpp

cppcheck --quiet --error-exitcode=1 --enable=warning,performance,portability --std=c++20 \
    --library=googletest --suppress=missingIncludeSystem -j "$(jobs)" -I . "${units[@]}"

# The files as they are here, also those not yet committed (but not what git ignores).
files() { git ls-files --cached --others --exclude-standard "$@"; }

# Every shell script: the *.sh files, and the others whose first line starts bash or sh. Each is
# read with the scripts it sources, from the project's root as the scripts source them.
mapfile -t shell_scripts < <(files | while read -r file; do
    case "$file" in
        *.sh) echo "$file" ;;
        *) [ -f "$file" ] && head -n 1 "$file" | grep -qE '^#!.*[/ ](ba)?sh$' && echo "$file" ;;
    esac
done)
shellcheck --external-sources "${shell_scripts[@]}"

mapfile -t javascript < <(files '*.js' '*.mjs')
step "installing Prettier" build/lint/npm.log npm ci --prefix tests/browser --no-audit --no-fund
tests/browser/node_modules/.bin/prettier --config tests/browser/.prettierrc.json --check \
    --log-level warn "${javascript[@]}"
echo "lint: clean"
