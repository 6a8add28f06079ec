// What the layer over each program's page calls (site/layer.js), the same in every program: the
// description of the program's record, where the record lies, and the switch that has the
// browser's frame explain every frame into it.
#include "demos/Layer.h"
#include "host/browser/FrameHooks.h"

#include <emscripten/emscripten.h>

extern "C" {

// The description of the record, JSON that ends in a NUL (demos/Records.h).
EMSCRIPTEN_KEEPALIVE const char* LayerRecords() {
    return Layer::Shown.Records;
}

EMSCRIPTEN_KEEPALIVE const void* LayerRecord() {
    return Layer::Shown.Record;
}

// On, every frame from the next one on is explained into the record just after it runs; off,
// none is.
EMSCRIPTEN_KEEPALIVE void ExplainFrames(int on) {
    Host::Web::HookFrames(
        on != 0 ? Host::Web::FrameHooks{Layer::Shown.BeforeFrame, Layer::Shown.Explain}
                : Host::Web::FrameHooks{});
}

// Explains the frame last run at once: for a layer switched on while the frames are paused.
EMSCRIPTEN_KEEPALIVE void ExplainLastFrame() {
    Layer::Shown.Explain();
}

} // extern "C"
