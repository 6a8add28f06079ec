# Runs PROGRAM (under EMULATOR when set, its words joined by "|") and fails unless what it prints
# equals the file EXPECTED, line ends aside: programs built for Windows end their lines in CRLF.
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${PROGRAM} OUTPUT_VARIABLE actual RESULT_VARIABLE result
                TIMEOUT 120)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} failed: ${result}")
endif()
file(READ ${EXPECTED} expected)
string(REPLACE "\r\n" "\n" actual "${actual}")
if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${PROGRAM} printed\n${actual}\nwhere ${EXPECTED} holds\n${expected}")
endif()
