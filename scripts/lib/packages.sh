# Sourced by the scripts: the Debian packages each kind of build and test needs.

# What the programs and their tests need to build (GMP: the exact reference the tests hold the
# exactness answers to).
BUILD_PACKAGES=(cmake make g++ pkg-config libgtest-dev libgmock-dev libsdl2-dev libgl-dev
    libglu1-mesa-dev libx11-dev libxtst-dev libgmp-dev)
# What only the benchmarks need: Google Benchmark and the peer libraries they are timed against.
BENCH_PACKAGES=(libbenchmark-dev libbox2d-dev libfcl-dev libode-dev)
# What the end-to-end tests and the headless run need: a real X server, its tools, and window
# managers that draw frames (IceWM honours the decorations a window asks for, Openbox in part).
DESKTOP_PACKAGES=(xvfb xauth xdotool imagemagick x11-utils libgl1-mesa-dri openbox icewm)
# The cross compiler of the Windows programs (posix threads, for GoogleTest), GoogleTest's
# sources to build for Windows, and ImageMagick for the programs' icons.
WINDOWS_BUILD_PACKAGES=(g++-mingw-w64-x86-64-posix googletest imagemagick)
# Wine, and the libraries it loads at run time for its X11 and OpenGL drivers.
WINE_PACKAGES=(wine wine64 fonts-wine libgl1 libgl1-mesa-dri libxrender1 libxrandr2 libxi6
    libxcursor1 libxfixes3 libxinerama1 libxcomposite1 libxxf86vm1)
# What the release artefacts need: zip, the tools CPack's Debian generator calls.
PACKAGE_PACKAGES=(zip dpkg-dev file)
# What the package stage checks them with besides: hardening-check, in devscripts.
PACKAGE_CHECK_PACKAGES=(devscripts)

# The arm64 cross build: Debian's cross compiler, QEMU's user-mode emulator that runs what it
# builds, GoogleTest's sources to build for arm64, and the arm64 libraries the programs and tests
# link and load, Mesa's drivers among them. Multiarch installs those beside the machine's own and
# wants both copies of a shared library at one version, so installing them can bring the
# machine's own up to date too; it removes nothing.
ARM64_PACKAGES=(g++-aarch64-linux-gnu binutils-aarch64-linux-gnu qemu-user-static googletest
    libc6:arm64 libstdc++6:arm64 libsdl2-dev:arm64 libgl-dev:arm64 libglu1-mesa-dev:arm64
    libgl1-mesa-dri:arm64 libx11-dev:arm64 libxtst-dev:arm64)

# What the WebAssembly builds need: Debian's Emscripten and the Node.js that runs what it builds.
EMSCRIPTEN_PACKAGES=(emscripten nodejs)
