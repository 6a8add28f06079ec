#!/usr/bin/env bash
# The bounded fuzz run of the test suite: every fuzz target for 50 s, side by side.
# The long run is scripts/fuzz.sh.
set -euo pipefail
exec "$(dirname "$0")/../fuzz.sh" 50
