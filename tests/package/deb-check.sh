#!/usr/bin/env bash
# The Debian package as a user meets it: installs it with dpkg -i (apt-get -f install when
# dependencies are missing), runs /usr/bin/gridclash on a virtual X server (under QEMU when the
# package is for arm64 and this machine is not) and ends it with Escape (exit code 0 expected),
# removes the package with dpkg -r and checks that no file of it is left. Runs as root.
#   tests/package/deb-check.sh DEB WORK            on this machine
#   tests/package/deb-check.sh DEB WORK --root     in a throwaway root: this machine's file
#       system under an overlay whose changes go to WORK, in the private mount namespace that
#       the caller made (unshare --mount); nothing reaches the machine
set -euo pipefail
deb=$1
work=$2
# shellcheck source=scripts/lib/virtual-display.sh
source "$(dirname "$0")/../../scripts/lib/virtual-display.sh"

root=""
inside=()
if [ "${3:-}" = --root ]; then
    root=$work/root
    mkdir -p "$root" "$work/upper" "$work/overlay-work"
    mount -t overlay overlay -o "lowerdir=/,upperdir=$work/upper,workdir=$work/overlay-work" "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --rbind /sys "$root/sys"
    mount -t tmpfs tmpfs "$root/tmp"
    inside=(chroot "$root")
fi
in_root() { "${inside[@]}" "$@"; }

# shellcheck disable=SC2016 # dpkg-query's own field, not the shell's
if in_root dpkg-query -W -f='${Status}' clash 2>/dev/null | grep -q "ok installed"; then
    echo "clash is installed already: remove it (dpkg -r clash) to test the package" >&2
    exit 1
fi
mkdir -p "$root/tmp/deb-check"
cp "$deb" "$root/tmp/deb-check/"
package=/tmp/deb-check/$(basename "$deb")
echo "== dpkg -i $package"
if ! in_root dpkg -i "$package"; then
    echo "== apt-get -f install"
    in_root env DEBIAN_FRONTEND=noninteractive apt-get -f install -y --no-install-recommends
fi
# shellcheck disable=SC2016 # dpkg-query's own field, not the shell's
in_root dpkg-query -W -f='${Status}\n' clash | grep "ok installed"
in_root dpkg-query -L clash >"$work/files"

# A package for another processor runs its programs under QEMU's user-mode emulator.
launcher=()
if [ "$(dpkg-deb --field "$deb" Architecture)" = arm64 ] &&
    [ "$(dpkg --print-architecture)" != arm64 ]; then
    launcher=(qemu-aarch64-static)
fi
echo "== /usr/bin/gridclash on a virtual X server ${launcher[*]:+under ${launcher[*]}}"
trap stop_desktop EXIT
start_desktop "$work"
start_program Gridclash "${inside[@]}" "${launcher[@]}" /usr/bin/gridclash
xdotool mousemove 320 240 key Escape
if ! timeout 5 tail --pid="$PROGRAM_PID" -f /dev/null; then
    echo "still running 5 s after Escape"
    exit 1
fi
code=0
end_program || code=$?
echo "exit code $code"
[ "$code" -eq 0 ]

echo "== dpkg -r clash"
in_root dpkg -r clash
left=0
while read -r path; do
    # A directory stays when other files are in it: dpkg removes only empty ones.
    if [ -d "$root$path" ] && [ ! -L "$root$path" ]; then
        if [ -z "$(ls -A "$root$path")" ]; then
            echo "left behind, empty: $path"
            left=1
        fi
    elif [ -e "$root$path" ] || [ -L "$root$path" ]; then
        echo "left behind: $path"
        left=1
    fi
done <"$work/files"
[ "$left" -eq 0 ]
echo "every file of the package is gone"
