# Sourced: a virtual X server (Xvfb) of the caller's own, on a free display.

DESKTOP_PID=""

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

# stop_desktop: stops the X server that start_desktop started, if it did.
stop_desktop() {
    if [ -n "$DESKTOP_PID" ]; then kill "$DESKTOP_PID" 2>/dev/null || true; fi
}
