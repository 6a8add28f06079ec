// What the layer over Crateclash's page shows: the frame explained for the picked box just after
// it, and again when the page picks another (site/layers/crateclash.js).
#include "demos/Layer.h"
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

void ExplainPicked() {
    Explanation = Crateclash::ExplainFrame(Crateclash::Shapes, Picked, Camera);
    Picked = std::max(Explanation.Picked, 0);
}

void ExplainFrame() {
    const std::array<float, 16> matrix = Host::Web::DrawingMatrix();
    std::copy(matrix.begin(), matrix.end(), Camera.Matrix);
    ExplainPicked();
}

} // namespace

const Layer::Program Layer::Shown = {Records::JsonOf<Crateclash::FrameExplanation>.Chars.data(),
                                     &Explanation, nullptr, ExplainFrame};

// What the page calls to pick a box.
extern "C" {

// Picks the box the last frame showed at window pixel (x, y), if any, and explains the frame
// again for it.
EMSCRIPTEN_KEEPALIVE void PickBoxAt(double x, double y) {
    const int32_t box = Crateclash::BoxAt(Crateclash::Shapes, Camera, x, y);
    if (box >= 0) {
        Picked = box;
    }
    ExplainPicked();
}

// Picks the box after the picked one, and explains the frame again for it.
EMSCRIPTEN_KEEPALIVE void PickNextBox() {
    ++Picked;
    ExplainPicked();
}

// Picks the box a link names, before the first frame: the next explanation is for it.
EMSCRIPTEN_KEEPALIVE void PickBox(int32_t box) {
    Picked = box;
}

} // extern "C"
