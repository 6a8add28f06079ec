// What the layer over Tiltclash's page calls, after each frame (site/layers/tiltclash.js).
#include "demos/tiltclash/TiltclashExplain.h"

#include <emscripten/emscripten.h>

namespace {

Tiltclash::FrameExplanation Explanation;

} // namespace

extern "C" {

// The record's size, for the page to check its reading of the record against.
EMSCRIPTEN_KEEPALIVE int32_t ExplanationSize() {
    return sizeof(Explanation);
}

// Explains the frame just run; where the record lies.
EMSCRIPTEN_KEEPALIVE const Tiltclash::FrameExplanation* ExplainLastFrame() {
    Explanation = Tiltclash::ExplainFrame(Tiltclash::Shapes);
    return &Explanation;
}

} // extern "C"
