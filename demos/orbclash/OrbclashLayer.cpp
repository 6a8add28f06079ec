// What the layer over Orbclash's page shows: the balls kept just before each frame, and the
// frame's step run again on them just after it (site/layers/orbclash.js).
#include "demos/Layer.h"
#include "demos/orbclash/OrbclashExplain.h"
#include "host/browser/FixedFunction.h"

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

// A copy of the balls, for the frame's step to be run again on.
void KeepBalls() {
    Before.assign(Orbclash::Shapes.begin(), Orbclash::Shapes.end());
    BeforeKept = true;
}

// When the balls were kept before the frame; otherwise the record says so and shows no pair.
void Explain() {
    if (BeforeKept) {
        Explanation = Orbclash::ExplainFrame(Before, Orbclash::Shapes, LastCamera());
    } else {
        Explanation = {};
        Explanation.Outcome = Orbclash::Replay::NotSeen;
    }
    BeforeKept = false;
}

} // namespace

const Layer::Program Layer::Shown = {Records::JsonOf<Orbclash::FrameExplanation>.Chars.data(),
                                     &Explanation, KeepBalls, Explain};
