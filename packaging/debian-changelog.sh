#!/usr/bin/env bash
# Writes CHANGELOG.md in the form Debian keeps a package's changelog: a stanza for every
# version, each section a starred line, each entry a dashed one (a nested entry a plus sign),
# wrapped to 78 columns, and compressed as Debian keeps it.
#   packaging/debian-changelog.sh CHANGELOG.md PACKAGE "MAINTAINER <ADDRESS>" OUTPUT.gz
set -euo pipefail
awk -v package="$2" -v maintainer="$3" '
function wrap(text, first, rest,    words, n, i, line) {
    n = split(text, words, " ")
    line = first words[1]
    for (i = 2; i <= n; i++) {
        if (length(line) + 1 + length(words[i]) > 78) {
            print line
            line = rest words[i]
        } else {
            line = line " " words[i]
        }
    }
    print line
}
function flush() {
    if (entry != "") {
        if (depth == 0) wrap(entry, "    - ", "      ")
        else wrap(entry, "      + ", "        ")
    }
    entry = ""
}
function close_version(    command, stamp) {
    flush()
    if (date != "") {
        command = "date -R -u -d " date
        command | getline stamp
        close(command)
        print ""
        print " -- " maintainer "  " stamp
        print ""
    }
}
/^## \[/ {
    close_version()
    version = $2
    gsub(/[\[\]]/, "", version)
    date = $4
    # An undated version (Unreleased) is left out: it has not been released.
    if (date != "") {
        print package " (" version ") unstable; urgency=medium"
        print ""
    }
    next
}
date == "" { next }
/^### / { flush(); print "  * " substr($0, 5) ":"; next }
/^- / { flush(); depth = 0; entry = substr($0, 3); next }
/^  - / { flush(); depth = 1; entry = substr($0, 5); next }
/^ +[^ ]/ { sub(/^ +/, ""); entry = entry " " $0; next }
END { close_version() }
' "$1" | gzip -9 -n >"$4"
