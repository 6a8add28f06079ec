# How a page lists code: each definition of a named function in a source file, found as the page
# finds it, and its lines written out with their line numbers. Included by MakePage.cmake, which
# writes the pages, and by the test that holds the steps' source lines to what the pages list
# (tests/unit/StepLines.cmake).
cmake_policy(VERSION 3.25)

# text with &, < and > as HTML writes them.
function(escape_html text out)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The line of text that character offset at lies on, counted from 1.
function(line_at text at out)
    string(SUBSTRING "${text}" 0 ${at} before)
    string(REPLACE "\n" "" joined "${before}")
    string(LENGTH "${before}" length)
    string(LENGTH "${joined}" joinedLength)
    math(EXPR line "${length} - ${joinedLength} + 1")
    set(${out} ${line} PARENT_SCOPE)
endfunction()

# The definitions of the function name in the source text of file, in the file's order: for
# each, from the line that starts it (a line that begins with its return type or an attribute and
# holds "name(" before any "{" or ";"), with a template line and the comment lines just above it,
# to the first closing brace at the start of a line. out is a list with one entry a definition,
# "<first line>:<last line>:<offset>:<length>" (the offset and length in characters). Fails when
# file defines no such function.
function(definitions_of text name file out)
    set(rest "\n${text}")
    set(skipped 0) # characters of "\n${text}" before rest
    set(found "")
    while(TRUE)
        string(REGEX MATCH "\n[A-Za-z_[][^\n;{}]*[^A-Za-z0-9_]${name}\\(" start "${rest}")
        if(start STREQUAL "")
            break()
        endif()
        string(FIND "${rest}" "${start}" at)
        math(EXPR line "${at} + 1")
        string(SUBSTRING "${rest}" 0 ${line} before)
        string(SUBSTRING "${rest}" ${line} -1 from)
        string(FIND "${from}" "{" brace)
        string(FIND "${from}" ";" semicolon)
        string(FIND "${from}" "\n}" close)
        if(brace GREATER_EQUAL 0 AND (semicolon LESS 0 OR brace LESS semicolon) AND close GREATER 0)
            math(EXPR length "${close} + 2")
            # The template line and the comment lines right above the definition belong to it:
            # the comments say what it answers.
            string(LENGTH "${before}" size)
            set(above ${size})
            if(before MATCHES "\n(template <[^\n]*>\n)$")
                string(LENGTH "${CMAKE_MATCH_1}" taken)
                math(EXPR size "${size} - ${taken}")
                string(SUBSTRING "${before}" 0 ${size} before)
            endif()
            while(before MATCHES "\n(//[^\n]*\n)$")
                string(LENGTH "${CMAKE_MATCH_1}" taken)
                math(EXPR size "${size} - ${taken}")
                string(SUBSTRING "${before}" 0 ${size} before)
            endwhile()
            # Offsets in text, which lacks the newline put before it.
            math(EXPR offset "${skipped} + ${size} - 1")
            math(EXPR length "${length} + ${above} - ${size}")
            line_at("${text}" ${offset} first)
            math(EXPR end "${offset} + ${length} - 1")
            line_at("${text}" ${end} last)
            list(APPEND found "${first}:${last}:${offset}:${length}")
        endif()
        string(LENGTH "${start}" skip)
        math(EXPR skip "${at} + ${skip}")
        string(SUBSTRING "${rest}" ${skip} -1 rest)
        math(EXPR skipped "${skipped} + ${skip}")
    endwhile()
    if(found STREQUAL "")
        message(FATAL_ERROR "${file} defines no function ${name}, which the ${TITLE} page "
                            "shows (site/CMakeLists.txt)")
    endif()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The lines of a definition (an entry of definitions_of) as the page shows them: each escaped
# for HTML in a span that carries its line number in the file, for the page to mark the line
# that runs, and its indentation, its leading spaces in a span of their own and the rest in
# another, so that the style sheet can wrap the rest of a long line on a narrow screen, indented
# beneath it, and never between its indentation and its code. Lines are found without CMake's
# lists, which code's semicolons would split.
function(listed_lines text definition out)
    string(REPLACE ":" ";" parts "${definition}")
    list(GET parts 0 line)
    list(GET parts 2 offset)
    list(GET parts 3 length)
    string(SUBSTRING "${text}" ${offset} ${length} rest)
    set(shown "")
    while(TRUE)
        string(FIND "${rest}" "\n" end)
        if(end LESS 0)
            set(source "${rest}")
        else()
            string(SUBSTRING "${rest}" 0 ${end} source)
        endif()
        string(REGEX REPLACE "^ +" "" code "${source}")
        string(LENGTH "${source}" length)
        string(LENGTH "${code}" indent)
        math(EXPR indent "${length} - ${indent}")
        escape_html("${code}" code)
        string(APPEND shown "<span class=\"line\" data-line=\"${line}\" style=\"--indent: ${indent}ch\">")
        if(indent GREATER 0)
            string(SUBSTRING "${source}" 0 ${indent} spaces)
            string(APPEND shown "<span class=\"indent\">${spaces}</span>")
        endif()
        string(APPEND shown "<span class=\"text\">${code}</span></span>")
        if(end LESS 0)
            break()
        endif()
        string(APPEND shown "\n")
        math(EXPR end "${end} + 1")
        string(SUBSTRING "${rest}" ${end} -1 rest)
        math(EXPR line "${line} + 1")
    endwhile()
    set(${out} "${shown}" PARENT_SCOPE)
endfunction()
