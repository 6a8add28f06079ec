# The section "How exact is this test" of a program's page, for MakePage.cmake: the words of
# site/exactness/<program>.html, then the program's rows of the tables that
# scripts/bench-exactness.sh measured into docs/exactness.md, in words and as a small table. A
# document without rows for the program fails the build.

# The cells of a table row "| a | b | c |".
function(exactness_cells row out)
    string(REGEX REPLACE "^\\| (.*) \\|$" "\\1" row "${row}")
    string(REPLACE " | " ";" row "${row}")
    set(${out} "${row}" PARENT_SCOPE)
endfunction()

function(exactness_section title doc words out)
    file(STRINGS ${doc} rows REGEX "^\\| ")
    set(causes "")
    set(sets "")
    foreach(row IN LISTS rows)
        exactness_cells("${row}" cells)
        list(LENGTH cells count)
        list(GET cells 0 program)
        if(program STREQUAL "program" AND count EQUAL 10)
            list(SUBLIST cells 2 -1 causes)
        elseif(program STREQUAL title AND count EQUAL 7)
            list(GET cells 1 set)
            list(GET cells 2 pairs)
            list(GET cells 5 differing)
            list(GET cells 6 rate)
            list(APPEND sets "${set}")
            set("pairs_${set}" "${pairs}")
            set("differing_${set}" "${differing}")
            set("rate_${set}" "${rate}")
        elseif(program STREQUAL title AND count EQUAL 10)
            list(GET cells 1 set)
            list(SUBLIST cells 2 -1 "by_${set}")
        endif()
    endforeach()
    if(sets STREQUAL "" OR causes STREQUAL "")
        message(FATAL_ERROR "${doc} has no measured rows for ${title}: run scripts/bench-exactness.sh")
    endif()

    set(said "")
    set(table "")
    foreach(set IN LISTS sets)
        set(pairs "${pairs_${set}}")
        set(differing "${differing_${set}}")
        # "scene: 10 seeds, ..." reads "In the scene (10 seeds, ...)"; "random" "Over random pairs".
        if(set MATCHES "^scene: (.*)$")
            set(where "In the scene (${CMAKE_MATCH_1})")
        elseif(set MATCHES "pairs|cubes")
            set(where "Over ${set}")
        else()
            set(where "Over ${set} pairs")
        endif()
        if(differing STREQUAL "0")
            string(APPEND said "<li>${where}, the test gave the exact answer for all ${pairs} "
                               "pairs.</li>\n")
            set(why "none")
        else()
            set(why "")
            set(k 0)
            foreach(cell IN LISTS "by_${set}")
                if(NOT cell STREQUAL "0")
                    string(REGEX REPLACE " \\(.*$" "" n "${cell}")
                    list(GET causes ${k} cause)
                    list(APPEND why "${n} by ${cause}")
                endif()
                math(EXPR k "${k} + 1")
            endforeach()
            list(JOIN why ", " why)
            string(APPEND said "<li>${where}, the test gave the exact answer for all but "
                               "${differing} of ${pairs} pairs (${rate_${set}}): ${why}.</li>\n")
        endif()
        string(APPEND table "<tr><th scope=\"row\">${set}</th><td>${pairs}</td>"
                            "<td>${differing}</td><td>${rate_${set}}</td></tr>\n")
    endforeach()

    file(READ ${words} text)
    string(CONCAT section "<section class=\"exactness\" aria-labelledby=\"exactness-heading\">\n"
                "<h2 id=\"exactness-heading\">How exact is this test</h2>\n${text}"
                "<p>Measured on every pair, against the exact answer:</p>\n<ul>\n${said}</ul>\n"
                "<div class=\"table-wrap\" tabindex=\"0\" role=\"region\" "
                "aria-labelledby=\"exactness-caption\"><table>\n"
                "<caption id=\"exactness-caption\">Pairs where the test and the exact answer "
                "differ</caption>\n<thead><tr><th scope=\"col\">pairs</th>"
                "<th scope=\"col\">how many</th><th scope=\"col\">differ</th>"
                "<th scope=\"col\">share</th></tr></thead>\n<tbody>\n${table}</tbody></table></div>\n"
                "<p class=\"measured\">Measured by <code>scripts/bench-exactness.sh</code>; how, "
                "and every program's figures, in <code>docs/exactness.md</code>.</p>\n</section>\n")
    set(${out} "${section}" PARENT_SCOPE)
endfunction()
