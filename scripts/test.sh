#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

install_missing "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}"

step "configuring build/" build/configure.log cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
step "building everything in build/" build/build.log cmake --build build -j "$(jobs)"
step "running the tests" build/test.log ctest --test-dir build --output-on-failure -j "$(jobs)"

# The modules' results must not depend on the optimisation level: the unoptimised build must
# write the same digests as the optimised one.
step "configuring build-O0/" build-O0/configure.log cmake -S . -B build-O0 -DCMAKE_BUILD_TYPE=Debug \
    -DCLASH_BUILD_PROGRAMS=OFF -DCLASH_BUILD_BENCH=OFF
step "building the module digests unoptimised" build-O0/build.log \
    cmake --build build-O0 -j "$(jobs)" --target module_digest
step "comparing the unoptimised module digests" build-O0/test.log \
    ctest --test-dir build-O0 --output-on-failure -R '^module_digests$'

# Further test stages: each builds in its own folder and runs its own tests.
for stage in sanitize windows wasm web fuzz package; do
    if [ -x "scripts/test-$stage.sh" ]; then
        echo "== $stage"
        "scripts/test-$stage.sh"
    fi
done
echo "every test passed"
