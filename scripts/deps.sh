# Sourced by the other scripts: installs Debian packages that are not there yet.

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# install_missing PACKAGE...: apt-get install only the packages not yet installed.
install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "installing: ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
            "${missing[@]}"
    fi
}

# What the native build and its tests need.
BUILD_PACKAGES=(cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
    libbox2d-dev libfcl-dev libode-dev libsdl2-dev libgl-dev libglu1-mesa-dev libx11-dev)
# What the end-to-end tests and the headless run need: a real X server, its tools, and a window
# manager that draws frames.
DESKTOP_PACKAGES=(xvfb xauth xdotool imagemagick x11-utils libgl1-mesa-dri openbox)

jobs() { nproc 2>/dev/null || echo 2; }
