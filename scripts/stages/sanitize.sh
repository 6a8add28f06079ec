#!/usr/bin/env bash
# The whole test suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer
# (preset sanitize, build/sanitize/): any undefined behaviour, bad memory access or leak in our
# code fails its test. The end-to-end tests run the sanitized programs against the real X server
# and GL driver; what those libraries leak of their own is suppressed in
# tests/reliability/lsan.supp (the test preset sets the sanitizers' options).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/steps.sh

install_missing "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}"

step "configuring build/sanitize/" build/sanitize/configure.log cmake --preset sanitize
step "building everything sanitized" build/sanitize/build.log \
    cmake --build --preset sanitize -j "$(jobs)"
step "running the tests sanitized" build/sanitize/test.log ctest --preset sanitize -j "$(jobs)"
