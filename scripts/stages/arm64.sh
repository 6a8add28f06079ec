#!/usr/bin/env bash
# The ARM64 programs: cross-compiles the five programs and their tests for 64-bit ARM Linux
# against the arm64 libraries of multiarch (preset arm64, build/arm64/) and runs the unit, scene
# and host tests, the key cases and the module digests under QEMU, with the checks that the
# compiler fused no multiply-add; then runs each program end to end under QEMU on Xvfb with the
# arm64 Mesa, and the arm64 still programs (preset arm64-still) against the Linux ones (preset
# still), with the Linux end-to-end driver (preset arm64-e2e, build/arm64-e2e/).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/steps.sh

install_missing "${BUILD_PACKAGES[@]}" "${DESKTOP_PACKAGES[@]}" "${ARM64_PACKAGES[@]}"

step "configuring build/arm64/" build/arm64/configure.log cmake --preset arm64
step "building everything for arm64" build/arm64/build.log cmake --build --preset arm64 -j "$(jobs)"
step "running the tests under QEMU" build/arm64/test.log ctest --preset arm64 -j "$(jobs)"

for preset in arm64-still still; do
    step "configuring build/$preset/" "build/$preset/configure.log" cmake --preset "$preset"
    step "building the still programs of $preset" "build/$preset/build.log" \
        cmake --build --preset "$preset" -j "$(jobs)"
done
step "configuring build/arm64-e2e/" build/arm64-e2e/configure.log cmake --preset arm64-e2e
step "building the end-to-end driver" build/arm64-e2e/build.log \
    cmake --build --preset arm64-e2e -j "$(jobs)"
step "running the programs and their stills end to end under QEMU" build/arm64-e2e/test.log \
    ctest --preset arm64-e2e
