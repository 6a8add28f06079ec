// What the desktop layers share: one frame after another on the program's thread, and the seed
// start-up reads from the clock, as it is.
#include "host/Platform.h"

namespace Host {

// No frame runs unseen on the desktop: nothing there asks to catch up.
int RunFrames(bool (*frame)(), void (* /*unseenFrame*/)(), int (*end)()) {
    while (frame()) {
    }
    return end();
}

uint64_t StartSeed(uint64_t fresh) {
    return fresh;
}

} // namespace Host
