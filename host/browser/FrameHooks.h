// What runs around each frame of the browser's program besides the frame itself: the C++ of the
// layer over the page ("Show the test", demos/Layer.cpp), which explains a frame just
// after it and may keep what it needs just before, so that the page reads a finished record once
// a frame. The desktop frames have no such hooks.
#pragma once

namespace Host::Web {

struct FrameHooks {
    void (*Before)(); // just before the frame; null for none
    void (*After)();  // just after it, before the page's Module.afterFrame; null for none
};

// Runs hooks around every frame that runs from now on; FrameHooks{} runs none.
void HookFrames(FrameHooks hooks);

} // namespace Host::Web
