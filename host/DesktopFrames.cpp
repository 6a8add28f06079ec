// The frame loop of the desktop layers: one frame after another on the program's thread.
#include "host/Platform.h"

namespace Host {

int RunFrames(bool (*frame)(), int (*end)()) {
    while (frame()) {
    }
    return end();
}

} // namespace Host
