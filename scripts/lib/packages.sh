# shellcheck shell=bash
# Sourced by the scripts: the Debian packages each kind of build and test needs.
# shellcheck disable=SC2034 # the lists are the sourcing scripts'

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

# What the WebAssembly builds need: CMake and make to drive them, Debian's Emscripten and the
# Node.js that runs what it builds.
EMSCRIPTEN_PACKAGES=(cmake make emscripten nodejs)
# GoogleTest's sources, for a build with no GoogleTest installed for its target (WebAssembly).
GOOGLETEST_SOURCE_PACKAGES=(googletest)
# Node.js alone, for the scripts that drive Chromium or run the pinned JavaScript tools.
NODE_PACKAGES=(nodejs)
# npm, for those tools: installed only where there is none (install_npm in steps.sh).
NPM_PACKAGES=(npm)
# What the site's build needs besides Emscripten: ImageMagick, which cuts its icons.
SITE_PACKAGES=(imagemagick)
# Debian's Python, which runs the site's server (scripts/lib/serve-site.py).
SERVER_PACKAGES=(python3)
# Debian's Chromium, run headless by the pages' tests, screenshots and benchmarks.
BROWSER_PACKAGES=(chromium)
# What the lint stage runs besides the compilers of the three builds it configures.
LINT_PACKAGES=(clang-format clang-tidy cppcheck shellcheck)
# What the package stage checks the release files with.
PACKAGE_TEST_PACKAGES=(lintian appstream appstream-compose unzip icoutils)
# The long runs' memory checker.
LONGRUN_PACKAGES=(valgrind)
# The fuzz targets' build: clang, and its libFuzzer and sanitizer runtimes, whose package is named
# after clang's version (clang_runtime_package).
FUZZ_PACKAGES=(cmake make g++ libgtest-dev libgmp-dev clang)

# clang_runtime_package: Debian's package of the runtimes of the clang installed,
# libclang-rt-<major version>-dev.
clang_runtime_package() {
    echo "libclang-rt-$(clang -dumpversion | cut -d . -f 1)-dev"
}
