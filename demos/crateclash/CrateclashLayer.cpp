// What the layer over Crateclash's page calls: after each frame, and to pick a box
// (site/layers/crateclash.js).
#include "demos/crateclash/CrateclashExplain.h"
#include "host/browser/FixedFunction.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace {

int32_t Picked = 0;
// The camera the last frame drew with: the explanation and the picking both see the frame as
// it was shown.
FrameCamera::Camera Camera{};
Crateclash::FrameExplanation Explanation;

const Crateclash::FrameExplanation* Explain() {
    Explanation = Crateclash::ExplainFrame(Crateclash::Shapes, Picked, Camera);
    Picked = std::max(Explanation.Picked, 0);
    return &Explanation;
}

} // namespace

extern "C" {

// The record's size, for the page to check its reading of the record against.
EMSCRIPTEN_KEEPALIVE int32_t ExplanationSize() {
    return sizeof(Explanation);
}

// Explains the frame just run; where the record lies.
EMSCRIPTEN_KEEPALIVE const Crateclash::FrameExplanation* ExplainLastFrame() {
    const std::array<float, 16> matrix = Host::Web::DrawingMatrix();
    std::copy(matrix.begin(), matrix.end(), Camera.Matrix);
    return Explain();
}

// Picks the box the last frame showed at window pixel (x, y), if any, and explains the frame
// again for it; where the record lies.
EMSCRIPTEN_KEEPALIVE const Crateclash::FrameExplanation* PickBoxAt(double x, double y) {
    const int32_t box = Crateclash::BoxAt(Crateclash::Shapes, Camera, x, y);
    if (box >= 0) {
        Picked = box;
    }
    return Explain();
}

// Picks the box after the picked one, and explains the frame again for it.
EMSCRIPTEN_KEEPALIVE const Crateclash::FrameExplanation* PickNextBox() {
    ++Picked;
    return Explain();
}

// Picks the box a link names, before the first frame: the next explanation is for it.
EMSCRIPTEN_KEEPALIVE void PickBox(int32_t box) {
    Picked = box;
}

} // extern "C"
