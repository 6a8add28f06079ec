#!/usr/bin/env bash
# The whole test suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/: any undefined behaviour, bad memory access or leak in our code fails its test.
# The end-to-end tests run the sanitized programs against the real X server and GL driver; what
# those libraries leak of their own is suppressed in tests/reliability/lsan.supp.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/steps.sh

install_missing "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}"

sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
step "configuring build-sanitize/" build-sanitize/configure.log cmake -S . -B build-sanitize \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCLASH_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitizers"
step "building everything sanitized" build-sanitize/build.log cmake --build build-sanitize -j "$(jobs)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS="suppressions=$PWD/tests/reliability/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
step "running the tests sanitized" build-sanitize/test.log \
    ctest --test-dir build-sanitize --output-on-failure -j "$(jobs)"
