// What the layer over Orbclash's page calls, before and after each frame
// (site/layers/orbclash.js).
#include "demos/orbclash/OrbclashExplain.h"
#include "host/browser/FixedFunction.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <vector>

namespace {

// The balls as they stood before the frame, while a frame is running.
std::vector<Orbclash::SphereItem> Before;
bool BeforeKept = false;
Orbclash::FrameExplanation Explanation;

FrameCamera::Camera LastCamera() {
    FrameCamera::Camera camera{};
    const std::array<float, 16> matrix = Host::Web::DrawingMatrix();
    std::copy(matrix.begin(), matrix.end(), camera.Matrix);
    return camera;
}

} // namespace

extern "C" {

// The record's size, for the page to check its reading of the record against.
EMSCRIPTEN_KEEPALIVE int32_t ExplanationSize() {
    return sizeof(Explanation);
}

// Just before a frame: a copy of the balls, for the frame's step to be run again on.
EMSCRIPTEN_KEEPALIVE void KeepBallsBeforeFrame() {
    Before.assign(Orbclash::Shapes.begin(), Orbclash::Shapes.end());
    BeforeKept = true;
}

// Explains the frame just run, when the balls were kept before it (otherwise the record says
// so and shows no pair); where the record lies.
EMSCRIPTEN_KEEPALIVE const Orbclash::FrameExplanation* ExplainLastFrame() {
    if (BeforeKept) {
        Explanation = Orbclash::ExplainFrame(Before, Orbclash::Shapes, LastCamera());
    } else {
        Explanation = {};
        Explanation.Outcome = Orbclash::Replay::NotSeen;
    }
    BeforeKept = false;
    return &Explanation;
}

} // extern "C"
