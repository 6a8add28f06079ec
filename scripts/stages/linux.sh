#!/usr/bin/env bash
# The Linux build and its tests (preset release, build/release/): unit tests, scene tests on the
# fake host, the module digests, the host's key cases and the programs end to end under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/steps.sh

install_missing "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}"

step "configuring build/release/" build/release/configure.log cmake --preset release
step "building everything in build/release/" build/release/build.log \
    cmake --build --preset release -j "$(jobs)"
step "running the tests" build/release/test.log ctest --preset release -j "$(jobs)"
