# shellcheck shell=bash
# Sourced: the programs as the scripts need them, read from their table (demos/programs.cmake),
# where each row starts a line with "clash_program(<name> <Title> <module>": no CMake and no
# build needed, so that ./run can check a program's name before it installs or builds anything.
# PROGRAMS holds the names in the table's order, PROGRAM_TITLES their titles.

programs_table="$(dirname "${BASH_SOURCE[0]}")/../../demos/programs.cmake"
mapfile -t PROGRAMS < <(sed -n 's/^clash_program(\([a-z0-9]*\) .*/\1/p' "$programs_table")
mapfile -t PROGRAM_TITLES < <(sed -n 's/^clash_program([a-z0-9]* \([A-Za-z0-9]*\) .*/\1/p' \
    "$programs_table")

# is_program NAME: whether NAME is one of the programs.
is_program() {
    local program
    for program in "${PROGRAMS[@]}"; do
        [ "$program" = "$1" ] && return 0
    done
    return 1
}

# program_title NAME: the title of the program NAME, its window's title.
program_title() {
    local i
    for i in "${!PROGRAMS[@]}"; do
        if [ "${PROGRAMS[$i]}" = "$1" ]; then
            echo "${PROGRAM_TITLES[$i]}"
            return 0
        fi
    done
    return 1
}

# programs_usage: the programs' names as a usage line offers them, "a | b | c".
programs_usage() {
    local usage
    usage=$(printf ' | %s' "${PROGRAMS[@]}")
    echo "${usage:3}"
}
