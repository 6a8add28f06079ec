#!/usr/bin/env bash
# The site's server: builds the site (scripts/site.sh build) and runs tests/server against the
# server as ./run web starts it, on a copy of the site with secrets beside it: a table of bad
# requests, 2,000 requests from 50 clients at once, and ./run web stopped by Ctrl-C. Without a
# display ./run web takes its screenshots in headless Chromium first.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/steps.sh

install_missing "${SERVER_PACKAGES[@]}"
build=build/server
step "building the site" "$build/site.log" scripts/site.sh build
site=$(tail -n 1 "$build/site.log")
step "running the server tests" "$build/tests.log" \
    env CLASH_SITE="$site" /usr/bin/python3 -m unittest discover -s tests/server -v
grep -E '^Ran [0-9]+ tests|^load: ' "$build/tests.log"
