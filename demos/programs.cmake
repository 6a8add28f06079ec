# The programs, one row each: the one list of them, which the build, the scripts and the tests
# read. A row is
#
#   clash_program(<name> <Title> <module>
#       SUMMARY <what it shows, in a few words: its desktop entry's Comment, its AppStream
#                summary and, in lower case, its manual page's NAME line and description>
#       GALLERY <its line in the gallery (site/index.html.in), after its linked title>
#       DESCRIPTION <its page's description, for search engines>
#       USAGE <how its page is used> [CLOCK <what the clock does to it while paused>]
#       [KEEPS <what its page's link keeps besides the seed>...]
#       CODE <file> <function>... [<file> <function>...]...)
#
# <name> is its folder under demos/, its executable and its page (<name>.html); <Title> is its
# window's title and the name of its scene, demos/<name>/<Title>.h, whose <Title>::Program
# describes the program to the host with the same name and title. <module> is its collision
# module: col2d for a planar program, col3d for a spatial one. CODE names the functions its page
# shows under it, each file (a path from the project's root) followed by the functions taken from
# it when the site is built, the collision test first. KEEPS is any of cursor (where the last
# shape follows it), clock (where something turns with it), frames (where something moves a
# step a frame) and edit (where its page's Edit changes the shapes, demos/<name>/<Title>Edit.h). GALLERY, DESCRIPTION, USAGE, CLOCK, KEEPS and CODE are its page's; the first
# three and CODE are needed once it has one (site/CMakeLists.txt).
#
# The scripts read the names and titles without CMake (scripts/lib/programs.sh), so each row
# starts a line with "clash_program(<name> <Title> <module>". Including this file sets
# CLASH_PROGRAMS to the names in this order and CLASH_<name>_<FIELD> to each row's fields, and
# CLASH_<name>_FORM to planar or spatial.

function(clash_program name title module)
    cmake_parse_arguments(PARSE_ARGV 3 row "" "GALLERY;DESCRIPTION;SUMMARY;USAGE;CLOCK"
                          "KEEPS;CODE")
    if(NOT EXISTS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${name}/${title}.h)
        message(FATAL_ERROR "demos/programs.cmake names ${name}, but its scene, "
                            "demos/${name}/${title}.h, is not there")
    endif()
    if(module STREQUAL col2d)
        set(form planar)
    elseif(module STREQUAL col3d)
        set(form spatial)
    else()
        message(FATAL_ERROR "${name}: no collision module ${module} (col2d or col3d)")
    endif()
    if(NOT row_SUMMARY)
        message(FATAL_ERROR "demos/programs.cmake: the row of ${name} has no SUMMARY")
    endif()
    set(CLASH_PROGRAMS ${CLASH_PROGRAMS} ${name} PARENT_SCOPE)
    set(CLASH_${name}_TITLE ${title} PARENT_SCOPE)
    set(CLASH_${name}_MODULE ${module} PARENT_SCOPE)
    set(CLASH_${name}_FORM ${form} PARENT_SCOPE)
    foreach(field GALLERY DESCRIPTION SUMMARY USAGE CLOCK KEEPS CODE)
        set(CLASH_${name}_${field} "${row_${field}}" PARENT_SCOPE)
    endforeach()
endfunction()

# clash_screenshot(<name> <variable>): sets <variable> to the program's screenshot,
# docs/screenshots/<name>.png, from which its icons and its card in the gallery are cut. Only the
# builds that cut them ask, so a new program builds and runs before it has one.
function(clash_screenshot name variable)
    set(screenshot ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../docs/screenshots/${name}.png)
    cmake_path(NORMAL_PATH screenshot)
    if(NOT EXISTS ${screenshot})
        message(FATAL_ERROR "${name} has no screenshot, docs/screenshots/${name}.png: make one "
                            "with `env -u DISPLAY -u WAYLAND_DISPLAY ./run ${name}` and copy "
                            "screenshots/${name}.png there")
    endif()
    set(${variable} ${screenshot} PARENT_SCOPE)
endfunction()

set(CLASH_PROGRAMS "")
# Words that several pages share.
set(steer "Move the mouse over the picture, or drag a finger or a pen across it")
set(paused "which keeps counting while the frames are paused")
# A click, like a lifted finger, leaves the shape where it is (host/browser/Pointers.h), and so
# do the arrow keys (site/hold.js).
set(hold "A click holds the shape still until the next click; the arrow keys move it a pixel, \
ten with Shift.")

clash_program(gridclash Gridclash col2d
    SUMMARY "Axis-aligned rectangles that light up where they overlap"
    GALLERY "axis-aligned rectangles, tested by overlapping extents on both axes."
    DESCRIPTION "Gridclash: sweep a square through axis-aligned rectangles and see the overlap \
test of their extents at work, in the browser."
    USAGE "${steer}: the small square's top-left corner follows it. ${hold}"
    KEEPS cursor edit
    CODE Col2D/Col2D.cpp AxisRectsCollide DMath/DMath.h IntervalsOverlap InOpenRange)
clash_program(ringclash Ringclash col2d
    SUMMARY "Circles that light up where they overlap"
    GALLERY "circles, tested by the distance of their centres."
    DESCRIPTION "Ringclash: sweep a circle through circles and see the distance test of their \
centres at work, in the browser."
    USAGE "${steer}: the last circle's centre follows it. ${hold}"
    KEEPS cursor edit
    CODE Col2D/Col2D.cpp CirclesCollide
        DMath/DMath.cpp Vec2Distance Vec2Sub Vec2Make Round Vec2Length Vec2LengthSq)
clash_program(tiltclash Tiltclash col2d
    SUMMARY "Turning rectangles that light up where they overlap"
    GALLERY "turned rectangles, tested by looking for a separating edge line."
    DESCRIPTION "Tiltclash: sweep a turning square through turned rectangles and see the \
separating edge line test at work, in the browser."
    USAGE "${steer}: the turning square's centre follows it. ${hold}"
    CLOCK "The square turns with the clock, ${paused}: on Step or Resume it jumps to its new \
angle."
    KEEPS cursor clock edit
    CODE Col2D/Col2D.cpp OrientedRectsCollide FacingEdge EdgeOf LineThrough Separates SidesOf
        Distance)
clash_program(orbclash Orbclash col3d
    SUMMARY "Falling balls that come to rest on a floor and push each other apart"
    GALLERY "falling balls that overlap and are pushed apart along their line of centres."
    DESCRIPTION "Orbclash: seventy balls fall, land and are pushed apart where they overlap, \
tested by the distance of their centres, in the browser."
    USAGE "Watch the balls fall, land and push each other apart."
    CLOCK "The balls move a step a frame, but the camera turns with the clock, ${paused}: on Step \
or Resume the view jumps round."
    KEEPS frames clock edit
    CODE Col3D/Col3D.cpp SpheresCollide
        DMath/DMath.cpp Vec3Distance Vec3Sub Vec3Length Vec3LengthSq Vec3Dot Round
        demos/orbclash/Orbclash.cpp Separate)
clash_program(crateclash Crateclash col3d
    SUMMARY "Boxes in space, seen from a circling camera, that light up where they overlap"
    GALLERY "turned boxes in space, tested by looking for a separating face plane."
    DESCRIPTION "Crateclash: thirty turned boxes in space, tested for overlap by looking for a \
separating face plane, in the browser."
    USAGE "Watch the camera circle the boxes."
    CLOCK "The camera turns with the clock, ${paused}: on Step or Resume the view jumps round."
    KEEPS clock edit
    CODE Col3D/Col3D.cpp OrientedBoxesCollide FacingPlane Separates SidesOf PlaneDistance)
unset(steer)
unset(paused)
