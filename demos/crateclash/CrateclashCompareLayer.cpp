// What the "Compare with the exact answer" switch of Crateclash's page calls after each frame
// (site/compare.js).
#include "demos/CompareLayer.h"
#include "demos/ExactnessRecords.h"
#include "demos/ModuleRecords.h"
#include "demos/crateclash/Crateclash.h"

#include "Exactness/Cases.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>

namespace CrateclashCompareLayer {

// One box of a figure, its eight corners as (along the figure's Across, along its Up).
struct EdgeOnBox {
    DMath::Vec2 Corners[8];
};

// A constructed pair of boxes (Exactness/Cases.h) as the page's figure draws it: what the test
// and the exact answer say, and the two boxes seen edge-on to the exact answer's deciding plane.
struct CaseFigure {
    int32_t TestCollide;    // 0 or 1
    int32_t ExactCollide;   // 0 or 1
    int32_t Cause;          // an Exactness::Cause
    Exactness::Along Along; // what the deciding direction is made of
    float Centre[3];        // the second box's centre
    float Margin;           // the gap along the deciding direction (the depth if negative)
    float PlaneAcross;      // where the deciding plane lies along the figure's Across
    EdgeOnBox Boxes[2];
};

CaseFigure Figure;

} // namespace CrateclashCompareLayer

template <> struct Records::Described<CrateclashCompareLayer::EdgeOnBox> {
    using R = CrateclashCompareLayer::EdgeOnBox;
    static constexpr std::string_view Name = "CrateclashCompareLayer::EdgeOnBox";
    static constexpr std::tuple Fields = {
        Field("Corners", &R::Corners, offsetof(R, Corners)),
    };
};

template <> struct Records::Described<CrateclashCompareLayer::CaseFigure> {
    using R = CrateclashCompareLayer::CaseFigure;
    static constexpr std::string_view Name = "CrateclashCompareLayer::CaseFigure";
    static constexpr std::tuple Fields = {
        Flag("TestCollide", &R::TestCollide, offsetof(R, TestCollide)),
        Flag("ExactCollide", &R::ExactCollide, offsetof(R, ExactCollide)),
        Field("Cause", &R::Cause, offsetof(R, Cause)),
        Field("Along", &R::Along, offsetof(R, Along)),
        Field("Centre", &R::Centre, offsetof(R, Centre)),
        Field("Margin", &R::Margin, offsetof(R, Margin)),
        Field("PlaneAcross", &R::PlaneAcross, offsetof(R, PlaneAcross)),
        Field("Boxes", &R::Boxes, offsetof(R, Boxes)),
    };
};

using CrateclashCompareLayer::CaseFigure;
using CrateclashCompareLayer::Figure;

extern "C" {

// The description of a figure, JSON that ends in a NUL (demos/Records.h).
EMSCRIPTEN_KEEPALIVE const char* CaseFigureRecords() {
    return Records::JsonOf<CaseFigure>.Chars.data();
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
              c.Deciding.Kind,
              {shown.Second.Centre.x, shown.Second.Centre.y, shown.Second.Centre.z},
              static_cast<float>(c.Deciding.Margin),
              static_cast<float>(view.PlaneAcross),
              {}};
    for (int box = 0; box < 2; ++box) {
        for (int corner = 0; corner < 8; ++corner) {
            Figure.Boxes[box].Corners[corner] = {view.Corners[box][corner][0],
                                                 view.Corners[box][corner][1]};
        }
    }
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
