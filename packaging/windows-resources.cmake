# The Windows programs' resources, compiled by windres: each program's icon, cut from its
# screenshot as the Debian package's icons are, and a version record with the project's version.
# The programs stay console programs: resources do not change the subsystem.
enable_language(RC)

function(add_windows_resources program title)
    clash_screenshot(${program} screenshot)
    set(ICON ${CMAKE_CURRENT_BINARY_DIR}/${program}.ico)
    add_custom_command(OUTPUT ${ICON}
                       COMMAND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make-icons.sh ${screenshot} ico
                               ${ICON}
                       DEPENDS ${screenshot} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/make-icons.sh
                       COMMENT "Windows icon of ${title} from its screenshot"
                       VERBATIM)
    set(PROGRAM ${program})
    set(TITLE ${title})
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.rc.in ${program}.rc @ONLY)
    # windres hands the file names and include folders to a shell without quoting them, so that a
    # quote or a $ in the build's path would break them: it runs in the build folder, on the plain
    # names there, and its object joins the program.
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${program}-resources.obj)
    add_custom_command(OUTPUT ${object}
                       COMMAND ${CMAKE_RC_COMPILER} -O coff ${program}.rc ${program}-resources.obj
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                       DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${program}.rc ${ICON}
                       COMMENT "Windows resources of ${title}"
                       VERBATIM)
    set_source_files_properties(${object} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
    target_sources(${program} PRIVATE ${object})
endfunction()
