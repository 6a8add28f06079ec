# Cross-compiles the programs and their tests to WebAssembly with Debian's Emscripten, and runs
# what it builds under Node.js; the presets webassembly, browser, browser-still and
# bench-webassembly (CMakePresets.json) use it.
#
# Node.js runs the tests. Its built-in fetch cannot load a program's .wasm file from disk, so it
# is switched off; set before Emscripten's own file, which keeps an emulator already chosen.
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Emscripten's JavaScript optimizer needs Debian's acorn module, which the machine's Node.js
# finds only through NODE_PATH, at every compile and link.
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
