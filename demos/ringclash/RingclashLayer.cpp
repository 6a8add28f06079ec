// What the layer over Ringclash's page calls, after each frame (site/layers/ringclash.js).
#include "demos/ringclash/RingclashExplain.h"

#include <emscripten/emscripten.h>

namespace {

Ringclash::FrameExplanation Explanation;

} // namespace

extern "C" {

// The record's size, for the page to check its reading of the record against.
EMSCRIPTEN_KEEPALIVE int32_t ExplanationSize() {
    return sizeof(Explanation);
}

// Explains the frame just run; where the record lies.
EMSCRIPTEN_KEEPALIVE const Ringclash::FrameExplanation* ExplainLastFrame() {
    Explanation = Ringclash::ExplainFrame(Ringclash::Shapes);
    return &Explanation;
}

} // extern "C"
