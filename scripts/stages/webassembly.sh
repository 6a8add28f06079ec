#!/usr/bin/env bash
# The modules in WebAssembly (preset webassembly, build/webassembly/): the unit tests, the scene
# tests on the fake host and the module digests built with Emscripten and run under Node.js,
# against the digests that the Linux build wrote.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/steps.sh

install_missing "${BUILD_PACKAGES[@]}" "${EMSCRIPTEN_PACKAGES[@]}" \
    "${GOOGLETEST_SOURCE_PACKAGES[@]}"

step "configuring build/webassembly/" build/webassembly/configure.log cmake --preset webassembly
step "building the tests in WebAssembly" build/webassembly/build.log \
    cmake --build --preset webassembly -j "$(jobs)"
step "running the tests under Node.js" build/webassembly/test.log \
    ctest --preset webassembly -j "$(jobs)"
