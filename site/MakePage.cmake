# Writes one program's page at build time, so that the code it shows is the code that runs:
#   cmake -DSETTINGS=<file> -DROOT=<source root> -DTEMPLATE=<program.html.in>
#         -DEXPLANATION=<scenes/program.html> -DLAYER=<layers/program.html> -DOUTPUT=<page>
#         -DEXACTNESS_DOC=<docs/exactness.md> -DEXACTNESS_WORDS=<exactness/program.html>
#         -P MakePage.cmake
# SETTINGS sets PROGRAM, TITLE, DESCRIPTION, USAGE and CODE: source files, each followed by the
# names of the functions to show from it (see add_page in CMakeLists.txt). Each listed line
# carries its line number in its file (<pre data-file="..."> and <span class="line"
# data-line="...">), so that the page can mark the line a step of the test names.
cmake_policy(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/Listing.cmake)

include(${SETTINGS})

# The listing: for each file a heading and its functions, in the order CODE names them.
set(listing "")
set(file "")
set(text "")
set(shown "")
macro(close_file)
    if(NOT file STREQUAL "")
        if(shown STREQUAL "")
            message(FATAL_ERROR "the ${TITLE} page names ${file} but no function of it")
        endif()
        string(APPEND listing "<h3>From <code>${file}</code></h3>\n"
                              "<pre tabindex=\"0\" data-file=\"${file}\"><code>${shown}</code></pre>\n")
    endif()
endmacro()
foreach(entry IN LISTS CODE)
    if(entry MATCHES "\\.(cpp|h)$")
        close_file()
        set(file "${entry}")
        set(shown "")
        file(READ ${ROOT}/${file} text)
    elseif(file STREQUAL "")
        message(FATAL_ERROR "the ${TITLE} page names ${entry} before any source file")
    else()
        definitions_of("${text}" ${entry} ${file} definitions)
        foreach(definition IN LISTS definitions)
            listed_lines("${text}" ${definition} lines)
            if(NOT shown STREQUAL "")
                string(APPEND shown "\n\n")
            endif()
            string(APPEND shown "${lines}")
        endforeach()
    endif()
endforeach()
close_file()
if(listing STREQUAL "")
    message(FATAL_ERROR "the ${TITLE} page shows no code")
endif()
set(CODE_LISTING "${listing}")

file(READ ${EXPLANATION} EXPLANATION)
file(READ ${LAYER} LAYER)
string(STRIP "${LAYER}" LAYER)
include(${CMAKE_CURRENT_LIST_DIR}/Exactness.cmake)
exactness_section("${TITLE}" ${EXACTNESS_DOC} ${EXACTNESS_WORDS} EXACTNESS)
escape_html("${DESCRIPTION}" DESCRIPTION)
string(REPLACE "\"" "&quot;" DESCRIPTION "${DESCRIPTION}")
file(READ ${TEMPLATE} template)
string(CONFIGURE "${template}" page @ONLY)
file(WRITE ${OUTPUT} "${page}")
