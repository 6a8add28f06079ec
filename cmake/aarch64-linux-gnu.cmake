# Cross-compiles the programs and their tests for 64-bit ARM Linux with Debian's cross compiler,
# against the arm64 libraries that multiarch installs beside the machine's own
# (/usr/lib/aarch64-linux-gnu), and runs what it builds under QEMU's user-mode emulator; the
# presets arm64, arm64-still and arm64-package (CMakePresets.json) use it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config)

# The arm64 libraries and headers share /usr with the machine's: the library architecture keeps
# the searches to /usr/lib/aarch64-linux-gnu, and no program found may be an arm64 one.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# QEMU finds the arm64 loader and libraries where multiarch put them, so it needs no prefix;
# called by name, it runs the tests where binfmt_misc is not registered, too.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
