#!/usr/bin/env bash
# The modules' results must not depend on the optimisation level: the unoptimised build in
# build-O0/ must write the same digests as the optimised one.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/steps.sh

install_missing "${BUILD_PACKAGES[@]}"

step "configuring build-O0/" build-O0/configure.log cmake -S . -B build-O0 -DCMAKE_BUILD_TYPE=Debug \
    -DCLASH_BUILD_PROGRAMS=OFF -DCLASH_BUILD_BENCH=OFF
step "building the module digests unoptimised" build-O0/build.log \
    cmake --build build-O0 -j "$(jobs)" --target module_digest
step "comparing the unoptimised module digests" build-O0/test.log \
    ctest --test-dir build-O0 --output-on-failure -R '^module_digests$'
