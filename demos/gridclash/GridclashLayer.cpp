// What the layer over Gridclash's page calls, after each frame (site/layers/gridclash.js).
#include "demos/gridclash/GridclashExplain.h"

#include <emscripten/emscripten.h>

namespace {

Gridclash::FrameExplanation Explanation;

} // namespace

extern "C" {

// The record's size, for the page to check its reading of the record against.
EMSCRIPTEN_KEEPALIVE int32_t ExplanationSize() {
    return sizeof(Explanation);
}

// Explains the frame just run; where the record lies.
EMSCRIPTEN_KEEPALIVE const Gridclash::FrameExplanation* ExplainLastFrame() {
    Explanation = Gridclash::ExplainFrame(Gridclash::Shapes);
    return &Explanation;
}

} // extern "C"
