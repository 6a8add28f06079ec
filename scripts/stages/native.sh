#!/usr/bin/env bash
# The Linux build and its tests in build/: unit tests, scene tests on the fake host, the module
# digests, the host's key cases and the programs end to end under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/steps.sh

install_missing "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}"

step "configuring build/" build/configure.log cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
step "building everything in build/" build/build.log cmake --build build -j "$(jobs)"
step "running the tests" build/test.log ctest --test-dir build --output-on-failure -j "$(jobs)"
