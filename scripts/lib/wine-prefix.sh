# shellcheck shell=bash
# Sourced: a Wine prefix for the tests.

# fresh_wine_prefix DIR: makes DIR anew as a Wine prefix and exports WINEPREFIX for it. No crash
# dialog (it would wait for a click and hang the run), and since the test desktops have no
# window manager, windows that Wine frames and places itself, caption and border as on Windows
# (a managed window would wait for a window manager at every change of state). Nothing here
# needs a display.
fresh_wine_prefix() {
    export WINEPREFIX=$1 WINEDEBUG=-all
    unset DISPLAY
    timeout 30 wineserver --kill 2>/dev/null || true
    rm -rf "$WINEPREFIX"
    timeout 120 wineboot --init
    wine_setting 'HKCU\Software\Wine\WineDbg' ShowCrashDialog REG_DWORD 0
    wine_setting 'HKCU\Software\Wine\X11 Driver' Decorated REG_SZ N
    wine_setting 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N
    timeout 60 wineserver --wait
}

wine_setting() { timeout 60 wine reg add "$1" /v "$2" /t "$3" /d "$4" /f; }
