#!/usr/bin/env bash
# The modules' results must not depend on the optimisation level: the unoptimised build
# (preset unoptimised, build/unoptimised/) must write the same digests as the optimised one.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/steps.sh

install_missing "${BUILD_PACKAGES[@]}"

step "configuring build/unoptimised/" build/unoptimised/configure.log cmake --preset unoptimised
step "building the module digests unoptimised" build/unoptimised/build.log \
    cmake --build --preset unoptimised -j "$(jobs)"
step "comparing the unoptimised module digests" build/unoptimised/test.log \
    ctest --preset unoptimised
