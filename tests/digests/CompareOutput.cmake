# Runs PROGRAM (under EMULATOR when set, its words joined by "|") and fails unless what it prints
# equals the file EXPECTED, line ends aside: programs built for Windows end their lines in CRLF.
# With DIFFER set it fails unless the two differ instead, and names the lines that do.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${PROGRAM} OUTPUT_VARIABLE actual RESULT_VARIABLE result
                TIMEOUT 120)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} failed: ${result}")
endif()
file(READ ${EXPECTED} expected)
string(REPLACE "\r\n" "\n" actual "${actual}")
if(DIFFER)
    if(actual STREQUAL expected)
        message(FATAL_ERROR "${PROGRAM} printed what ${EXPECTED} holds")
    endif()
    string(REPLACE "\n" ";" actual_lines "${actual}")
    string(REPLACE "\n" ";" expected_lines "${expected}")
    list(REMOVE_ITEM actual_lines ${expected_lines})
    list(JOIN actual_lines "\n" differing)
    message(STATUS "${PROGRAM} differs from ${EXPECTED} in these lines:\n${differing}")
elseif(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${PROGRAM} printed\n${actual}\nwhere ${EXPECTED} holds\n${expected}")
endif()
