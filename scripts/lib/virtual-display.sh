# shellcheck shell=bash
# Sourced: a virtual X server (Xvfb) of the caller's own, on a free display.

DESKTOP_PID=""
PROGRAM_PID=""
PROGRAM_WINDOW=""

# has_display: whether the caller runs under a display of its own, X's or Wayland's.
has_display() {
    [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]
}

# start_desktop WORK: starts Xvfb with its log in WORK/xvfb.log, sets DESKTOP_PID to it and
# exports DISPLAY for it; the caller stops it with stop_desktop.
start_desktop() {
    local work=$1
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$work/display" \
        2>"$work/xvfb.log" &
    DESKTOP_PID=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$work/display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        return 1
    fi
    DISPLAY=":$(head -n 1 "$work/display")"
    export DISPLAY SDL_VIDEODRIVER=x11
}

# start_program TITLE COMMAND...: starts COMMAND on the desktop, sets PROGRAM_PID to it and,
# once its window titled TITLE shows (within 10 s), PROGRAM_WINDOW to that window.
start_program() {
    local title=$1
    shift
    "$@" &
    PROGRAM_PID=$!
    # shellcheck disable=SC2034 # the caller's, for the window it drives
    if ! PROGRAM_WINDOW=$(timeout 10 xdotool search --sync --onlyvisible --name "^$title\$" |
        head -n 1); then
        echo "$title opened no window" >&2
        return 1
    fi
}

# end_program: waits for the program that start_program started and returns its exit code.
end_program() {
    local code=0
    wait "$PROGRAM_PID" || code=$?
    PROGRAM_PID=""
    return "$code"
}

# stop_desktop: stops the program and the X server that were started, if they were.
stop_desktop() {
    if [ -n "$PROGRAM_PID" ]; then kill "$PROGRAM_PID" 2>/dev/null || true; fi
    if [ -n "$DESKTOP_PID" ]; then kill "$DESKTOP_PID" 2>/dev/null || true; fi
}
