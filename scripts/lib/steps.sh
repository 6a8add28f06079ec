# shellcheck shell=bash
# Sourced by the scripts: runs their steps quietly, one line each with the full output in a log,
# and installs the Debian packages that are not there yet.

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

# add_architectures PACKAGE...: adds to dpkg the foreign architecture of each package named
# with one (libsdl2-dev:arm64) that dpkg does not know yet, so that apt-get finds its packages.
add_architectures() {
    local package
    local architecture
    for package in "$@"; do
        [[ $package == *:* ]] || continue
        architecture=${package##*:}
        if [ "$architecture" != "$(dpkg --print-architecture)" ] &&
            ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
            as_root dpkg --add-architecture "$architecture"
        fi
    done
}

# install_packages PACKAGE...: apt-get install, waiting up to 10 minutes for another install
# that holds the package database.
install_packages() {
    local wait=(-o DPkg::Lock::Timeout=600)
    add_architectures "$@"
    as_root apt-get "${wait[@]}" update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" install -y \
        --no-install-recommends "$@"
}

# install_missing PACKAGE...: apt-get install only the packages not yet installed, as one step
# logged in build/install.log.
install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        if [[ " ${missing[*]} " == *" $package "* ]]; then
            continue # named by two of the caller's lists
        fi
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

# install_npm: npm, unless there is one: a Node.js from elsewhere than Debian brings its own,
# which Debian's would clash with.
install_npm() {
    command -v npm >/dev/null || install_missing "${NPM_PACKAGES[@]}"
}

# jobs: how many jobs a build or test run takes at once.
jobs() { nproc 2>/dev/null || echo 2; }

# shellcheck source=scripts/lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/packages.sh"
