# shellcheck shell=bash
# Sourced: the site's server in the background of a script, stopped when the script exits; and
# the programs' pages a built site holds.

# shellcheck source=scripts/lib/programs.sh
source "$(dirname "${BASH_SOURCE[0]}")/programs.sh"

# serve_site FOLDER PORT: serves FOLDER with scripts/lib/serve-site.py from PORT on (0: any free
# port), run by Debian's Python whatever python3 comes first on PATH, and waits for it to listen.
# Sets site_server to its process, site_address to its address and site_line to the line it
# printed; a server that does not start ends the script.
serve_site() {
    site_work="$(mktemp -d)"
    site_server=""
    trap stop_site EXIT
    /usr/bin/python3 scripts/lib/serve-site.py "$1" "$2" >"$site_work/address" &
    site_server=$!
    for _ in $(seq 100); do
        [ -s "$site_work/address" ] && break
        sleep 0.1
    done
    site_line="$(cat "$site_work/address")"
    site_address="$(grep -o 'http://[^ ]*' <<<"$site_line" || true)"
    if [ -z "$site_address" ]; then
        echo "the server did not start" >&2
        exit 1
    fi
}

stop_site() {
    if [ -n "$site_server" ]; then
        kill "$site_server" 2>/dev/null || true
        wait "$site_server" 2>/dev/null || true
    fi
    rm -rf "$site_work"
}

# site_pages FOLDER: the programs whose pages the built site in FOLDER holds, one a line, in the
# table's order (a program has a page once it has its explanation, site/scenes/<program>.html).
site_pages() {
    local program
    for program in "${PROGRAMS[@]}"; do
        if [ -f "$1/$program.html" ]; then echo "$program"; fi
    done
}
