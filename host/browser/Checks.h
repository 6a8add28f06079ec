// What a debug build of the browser layer checks: the faults that the release build passes
// over as OpenGL does (a matrix stack pushed past its depth or popped when empty, a WebGL error)
// end a debug build at once, with a line that names the fault.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace Host::Web {

#ifdef NDEBUG
constexpr bool Checked = false;
#else
constexpr bool Checked = true;
#endif

// In a debug build, ends the program with fault as its last line unless holds.
inline void Expect(bool holds, const char* fault) {
    if constexpr (Checked) {
        if (!holds) {
            std::fprintf(stderr, "%s\n", fault);
            std::abort();
        }
    }
}

// In a debug build, ends the program on a WebGL error the context holds, naming it and where
// it was found.
void ExpectNoGlError(const char* where);

} // namespace Host::Web
