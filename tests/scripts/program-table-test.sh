#!/usr/bin/env bash
# The table of programs, demos/programs.cmake, against the folders of demos/: every folder there
# is a program of the table and every program of the table has its folder; and the scripts read
# the table's names (scripts/lib/programs.sh) as CMake reads them, in the same order. The check
# must also fail on a copy of the table beside a folder too many and without a folder it names.
#   tests/scripts/program-table-test.sh SOURCE_FOLDER
set -euo pipefail
source_folder=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# CMake's reading of a table: its names, one a line.
cat >"$work/print-programs.cmake" <<'END'
include(${TABLE})
foreach(program IN LISTS CLASH_PROGRAMS)
    message(NOTICE ${program})
endforeach()
END

# check_table ROOT: the problems of ROOT's table, one line each; fails when there is one.
check_table() {
    local root=$1
    local folders cmake_names script_names
    folders=$(find "$root/demos" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
    if ! cmake_names=$(cmake -DTABLE="$root/demos/programs.cmake" \
        -P "$work/print-programs.cmake" 2>&1); then
        echo "CMake cannot read the table: $cmake_names"
        cmake_names=""
    fi
    # shellcheck source=scripts/lib/programs.sh
    script_names=$(source "$root/scripts/lib/programs.sh" && printf '%s\n' "${PROGRAMS[@]}")
    local problems=0 folder
    for folder in $(comm -23 <(echo "$folders") <(echo "$script_names" | sort)); do
        echo "demos/$folder/ is not in the table"
        problems=1
    done
    for folder in $(comm -13 <(echo "$folders") <(echo "$script_names" | sort)); do
        echo "the table names $folder, but there is no demos/$folder/"
        problems=1
    done
    if [ -n "$cmake_names" ] && [ "$script_names" != "$cmake_names" ]; then
        echo "the scripts read the names $(paste -sd ' ' <<<"$script_names")," \
            "but CMake reads $(paste -sd ' ' <<<"$cmake_names")"
        problems=1
    fi
    return $problems
}

failures=0
if check_table "$source_folder" >"$work/out"; then
    echo "ok: every folder of demos/ is a program of the table, and the scripts read it as CMake"
else
    echo "FAILED: the table of programs:"
    sed 's/^/    /' "$work/out"
    failures=1
fi

# A copy of the table whose first program's folder is gone, beside a folder it does not name.
copy=$work/copy
mkdir -p "$copy/demos" "$copy/scripts/lib"
cp "$source_folder/demos/programs.cmake" "$copy/demos/"
cp "$source_folder/scripts/lib/programs.sh" "$copy/scripts/lib/"
mapfile -t names < <(source "$source_folder/scripts/lib/programs.sh" && printf '%s\n' "${PROGRAMS[@]}")
for folder in "$source_folder"/demos/*/; do
    name=$(basename "$folder")
    if [ "$name" != "${names[0]}" ]; then
        cp -r "$folder" "$copy/demos/"
    fi
done
mkdir "$copy/demos/unlisted"
if check_table "$copy" >"$work/out" ||
    ! grep -q "^demos/unlisted/ is not in the table$" "$work/out" ||
    ! grep -q "^the table names ${names[0]}, but there is no demos/${names[0]}/$" "$work/out" ||
    ! grep -q "demos/programs.cmake names ${names[0]}" "$work/out"; then
    echo "FAILED: a folder too many and one missing were not both found:"
    sed 's/^/    /' "$work/out"
    failures=1
else
    echo "ok: a folder not in the table and a program without its folder each fail"
fi
exit $failures
