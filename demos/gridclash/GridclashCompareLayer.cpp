// What the "Compare with the exact answer" switch of Gridclash's page calls after each frame
// (site/compare.js).
#include "demos/CompareLayer.h"
#include "demos/gridclash/Gridclash.h"

#include <emscripten/emscripten.h>

extern "C" {

// Compares every pair of the frame just run; where the record lies.
EMSCRIPTEN_KEEPALIVE const CompareLayer::Record* CompareLastFrame() {
    return CompareLayer::Compare(std::span<const Gridclash::AxisRectItem>(Gridclash::Shapes),
                                 Exactness::CompareAxisRects, Col2D::AxisRectsCollide, nullptr);
}

// The exact answer for items first and second, for the step view; where it lies, or null.
EMSCRIPTEN_KEEPALIVE const ExactnessRecords::Answer* ComparePairOf(int32_t first, int32_t second) {
    return CompareLayer::ComparePair(std::span<const Gridclash::AxisRectItem>(Gridclash::Shapes),
                                     first, second, Exactness::CompareAxisRects);
}

} // extern "C"
