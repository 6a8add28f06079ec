// What the "Compare with the exact answer" switch of Crateclash's page calls after each frame
// (site/compare.js).
#include "demos/CompareLayer.h"
#include "demos/crateclash/Crateclash.h"

#include "Exactness/Cases.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace {

// A constructed pair of boxes (Exactness/Cases.h) as the page's figure draws it: what the test
// and the exact answer say, and the two boxes seen edge-on to the exact answer's deciding plane.
struct CaseFigure {
    int32_t TestCollide;  // 0 or 1
    int32_t ExactCollide; // 0 or 1
    int32_t Cause;        // an Exactness::Cause
    int32_t Along;        // an Exactness::Along: what the deciding direction is made of
    float Centre[3];      // the second box's centre
    float Margin;         // the gap along the deciding direction (the depth if negative)
    float PlaneAcross;    // where the deciding plane lies along the figure's Across
    float Corners[2][8][2];
};

CaseFigure Figure;

} // namespace

extern "C" {

// The record's size, for the page to check its reading of the record against.
EMSCRIPTEN_KEEPALIVE int32_t CaseFigureSize() {
    return sizeof(Figure);
}

// How many constructed pairs the page can show.
EMSCRIPTEN_KEEPALIVE int32_t CaseCount() {
    return static_cast<int32_t>(Exactness::OrientedBoxCases().size());
}

// What constructed pair k is, in a few words.
EMSCRIPTEN_KEEPALIVE const char* CaseName(int32_t k) {
    return Exactness::OrientedBoxCases()[static_cast<size_t>(k) %
                                         Exactness::OrientedBoxCases().size()]
        .Name;
}

// The figure of constructed pair k; where the record lies.
EMSCRIPTEN_KEEPALIVE const CaseFigure* FigureOfCase(int32_t k) {
    const auto cases = Exactness::OrientedBoxCases();
    const Exactness::OrientedBoxCase& shown = cases[static_cast<size_t>(k) % cases.size()];
    const Col3D::OrientedBox first = Exactness::Built(shown.First);
    const Col3D::OrientedBox second = Exactness::Built(shown.Second);
    const Exactness::Comparison c = Exactness::CompareOrientedBoxes(first, second);
    const Exactness::EdgeOnView view = Exactness::ViewEdgeOn(first, second, c.Deciding);
    Figure = {static_cast<int32_t>(c.TestCollide),
              static_cast<int32_t>(c.ExactCollide),
              static_cast<int32_t>(c.Why),
              static_cast<int32_t>(c.Deciding.Kind),
              {shown.Second.Centre.x, shown.Second.Centre.y, shown.Second.Centre.z},
              static_cast<float>(c.Deciding.Margin),
              static_cast<float>(view.PlaneAcross),
              {}};
    std::copy(&view.Corners[0][0][0], &view.Corners[0][0][0] + 32, &Figure.Corners[0][0][0]);
    return &Figure;
}

// Compares every pair of the frame just run; where the record lies.
EMSCRIPTEN_KEEPALIVE const CompareLayer::Record* CompareLastFrame() {
    const FrameCamera::Camera camera = CompareLayer::LastCamera();
    return CompareLayer::Compare(std::span<const Crateclash::OrientedBoxItem>(Crateclash::Shapes),
                                 Exactness::CompareOrientedBoxes, Col3D::OrientedBoxesCollide,
                                 &camera);
}

} // extern "C"
