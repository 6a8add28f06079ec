// What the layer over Crateclash's page shows: the frame explained for the picked box just after
// it, and again when the page picks another box or partner, or a constructed pair for the step
// view (site/layers/crateclash.js, site/steps/crateclash.js).
#include "demos/Layer.h"
#include "demos/crateclash/CrateclashExplain.h"
#include "host/browser/FixedFunction.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace {

int32_t Picked = 0;
int32_t Partner = -1; // the picked box's partner in the step view; -1 for the nearest
int32_t Case = -1;    // the constructed pair in focus instead of the scene's, or -1
// The camera the last frame drew with: the explanation and the picking both see the frame as
// it was shown.
FrameCamera::Camera Camera{};
Crateclash::FrameExplanation Explanation;

void ExplainPicked() {
    Explanation = Crateclash::ExplainFrame(Crateclash::Shapes, Picked, Camera, Partner);
    Picked = std::max(Explanation.Picked, 0);
    if (Case >= 0) {
        Explanation.Focus = Crateclash::FocusOnCase(Case);
    }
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

// Picks the box the last frame showed at window pixel (x, y), if any, the box picked before
// becoming its partner, so that the last two boxes tapped are the pair in focus; and explains
// the frame again for it.
EMSCRIPTEN_KEEPALIVE void PickBoxAt(double x, double y) {
    const int32_t box = Crateclash::BoxAt(Crateclash::Shapes, Camera, x, y);
    if (box >= 0 && box != Picked) {
        Partner = Picked;
        Picked = box;
        Case = -1;
    }
    ExplainPicked();
}

// Picks the box after the picked one, its partner the nearest, and explains the frame again.
EMSCRIPTEN_KEEPALIVE void PickNextBox() {
    ++Picked;
    Partner = -1;
    Case = -1;
    ExplainPicked();
}

// The partner after the focused one, skipping the picked box, and the frame explained again.
EMSCRIPTEN_KEEPALIVE void PickNextPartner() {
    const auto count = static_cast<int32_t>(Crateclash::Shapes.size());
    if (count > 1) {
        const int32_t from =
            Explanation.Focus.Shown != 0 && Case < 0 ? Explanation.Focus.Boxes[1].Index : Picked;
        Partner = (from + 1) % count;
        if (Partner == Picked) {
            Partner = (Partner + 1) % count;
        }
    }
    Case = -1;
    ExplainPicked();
}

// Puts constructed pair k (Exactness::OrientedBoxCases) in focus in place of the scene's, or
// with k = -1 the scene's pair again; the frame explained again.
EMSCRIPTEN_KEEPALIVE void FocusCase(int32_t k) {
    Case = k;
    ExplainPicked();
}

// Picks the box a link names, before the first frame: the next explanation is for it, with
// the partner the link names, if any.
EMSCRIPTEN_KEEPALIVE void PickBox(int32_t box) {
    Picked = box;
}

// Makes box the picked box's partner, as a link names it before the first frame.
EMSCRIPTEN_KEEPALIVE void SetPartner(int32_t box) {
    Partner = box;
}

// The partner chosen by a tap or Next partner, or -1 where the nearest box is the partner.
EMSCRIPTEN_KEEPALIVE int32_t ChosenPartner() {
    return Partner;
}

} // extern "C"
