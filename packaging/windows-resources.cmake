# The Windows programs' resources, compiled by windres: each program's icon, cut from its
# screenshot as the Debian package's icons are, and a version record with the project's version.
# The programs stay console programs: resources do not change the subsystem.
enable_language(RC)

function(add_windows_resources program title)
    set(screenshot ${PROJECT_SOURCE_DIR}/docs/screenshots/${program}.png)
    set(ICON ${CMAKE_CURRENT_BINARY_DIR}/${program}.ico)
    add_custom_command(OUTPUT ${ICON}
                       COMMAND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make-icons.sh ${screenshot} ico
                               ${ICON}
                       DEPENDS ${screenshot} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make-icons.sh
                       COMMENT "Windows icon of ${title} from its screenshot"
                       VERBATIM)
    set(PROGRAM ${program})
    set(TITLE ${title})
    set(resources ${CMAKE_CURRENT_BINARY_DIR}/${program}.rc)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.rc.in ${resources} @ONLY)
    # windres reads the icon, which CMake cannot see in the script.
    set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS ${ICON})
    target_sources(${program} PRIVATE ${resources})
endfunction()
