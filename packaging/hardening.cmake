# The Debian package's programs are hardened as Debian hardens its own: the flags that
# dpkg-buildflags gives with DEB_BUILD_MAINT_OPTIONS=hardening=+all on Debian 12, and the two
# that later releases add, stack-clash protection (a stack grown a page at a time, never past
# its guard page) and control-flow protection (indirect branches land only where code marks
# them). None of them touches floating-point arithmetic; the package stage holds this build's
# module digests to the table all the same.
add_compile_definitions(_FORTIFY_SOURCE=2) # the C library's checked copies where sizes are known
add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat
                    -Werror=format-security)
# Control-flow protection is each processor's own: Intel's branch tracking and shadow stack on
# x86-64, branch targets and signed return addresses on 64-bit ARM.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    add_compile_options(-mbranch-protection=standard)
else()
    add_compile_options(-fcf-protection)
endif()
add_link_options(-Wl,-z,relro -Wl,-z,now) # relocations read-only, all bound at start-up
# Position-independent executables, which the system loads at a random address.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
