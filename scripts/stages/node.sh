#!/usr/bin/env bash
# The modules in WebAssembly: builds the unit tests, the scene tests on the fake host and the
# module digests with Emscripten in build-web-tests/ and runs them under Node.js, against the
# digests that the Linux build wrote.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/steps.sh

# GoogleTest's sources: no GoogleTest is installed for WebAssembly, the tests build their own.
install_missing "${BUILD_PACKAGES[@]}" "${EMSCRIPTEN_PACKAGES[@]}" googletest

build=build-web-tests
step "configuring $build/" "$build/configure.log" cmake -S . -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DCMAKE_BUILD_TYPE=Release \
    -DCLASH_BUILD_PROGRAMS=OFF -DCLASH_BUILD_SCENES=ON -DCLASH_BUILD_BENCH=OFF
step "building the tests in WebAssembly" "$build/build.log" cmake --build "$build" -j "$(jobs)"
step "running the tests under Node.js" "$build/test.log" \
    ctest --test-dir "$build" --output-on-failure -j "$(jobs)"
