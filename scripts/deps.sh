# Sourced by the other scripts: installs Debian packages that are not there yet, and runs the
# steps of a script quietly, one line each, with the full output in a log.

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# show_log LOG: the log on the terminal, its last 200 lines when it is longer.
show_log() {
    local lines
    lines=$(wc -l <"$1")
    if [ "$lines" -gt 200 ]; then
        echo "... (the first $((lines - 200)) of $lines lines are in $1)" >&2
    fi
    tail -n 200 "$1" >&2
}

# step MESSAGE LOG COMMAND...: prints "MESSAGE (log: LOG)" and runs the command with all its
# output in LOG; when it fails, shows the log, says which step failed and exits with 1. A step
# that ran tests also prints their runner's closing count (CTest's, or Node.js's test runner's).
step() {
    local message=$1
    local log=$2
    shift 2
    mkdir -p "$(dirname "$log")"
    echo "$message (log: $log)"
    if ! "$@" >"$log" 2>&1; then
        show_log "$log"
        echo "FAILED: $message (log: $log)" >&2
        exit 1
    fi
    grep -E '^[0-9]+% tests passed|^# (tests|pass|fail) [0-9]+$' "$log" || true
}

install_packages() {
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$@"
}

# install_missing PACKAGE...: apt-get install only the packages not yet installed, as one step
# logged in build/install.log.
install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
            missing+=("$package")
        fi
    done
    case ${#missing[@]} in
        0) ;;
        1) step "installing ${missing[0]}" build/install.log install_packages "${missing[@]}" ;;
        *) step "installing ${#missing[@]} packages" build/install.log install_packages "${missing[@]}" ;;
    esac
}

# What the programs and their tests need to build.
BUILD_PACKAGES=(cmake make g++ pkg-config libgtest-dev libgmock-dev libsdl2-dev libgl-dev
    libglu1-mesa-dev libx11-dev libxtst-dev)
# What only the benchmarks need: Google Benchmark and the peer libraries they are timed against.
BENCH_PACKAGES=(libbenchmark-dev libbox2d-dev libfcl-dev libode-dev)
# What the end-to-end tests and the headless run need: a real X server, its tools, and window
# managers that draw frames (IceWM honours the decorations a window asks for, Openbox in part).
DESKTOP_PACKAGES=(xvfb xauth xdotool imagemagick x11-utils libgl1-mesa-dri openbox icewm)
# The cross compiler of the Windows programs (posix threads, for GoogleTest) and GoogleTest's
# sources to build for Windows.
WINDOWS_BUILD_PACKAGES=(g++-mingw-w64-x86-64-posix googletest)
# Wine, and the libraries it loads at run time for its X11 and OpenGL drivers.
WINE_PACKAGES=(wine wine64 fonts-wine libgl1 libgl1-mesa-dri libxrender1 libxrandr2 libxi6
    libxcursor1 libxfixes3 libxinerama1 libxcomposite1 libxxf86vm1)
# What the release artefacts need: zip, the tools CPack's Debian generator calls.
PACKAGE_PACKAGES=(zip dpkg-dev file)

# What the WebAssembly builds need: Debian's Emscripten and the Node.js that runs what it builds.
WEB_PACKAGES=(emscripten nodejs)

jobs() { nproc 2>/dev/null || echo 2; }
