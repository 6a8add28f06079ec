// What the "Compare with the exact answer" switch of Ringclash's page calls after each frame
// (site/compare.js).
#include "demos/CompareLayer.h"
#include "demos/ringclash/Ringclash.h"

#include <emscripten/emscripten.h>

extern "C" {

// Compares every pair of the frame just run; where the record lies.
EMSCRIPTEN_KEEPALIVE const CompareLayer::Record* CompareLastFrame() {
    return CompareLayer::Compare(std::span<const Ringclash::CircleItem>(Ringclash::Shapes),
                                 Exactness::CompareCircles, Col2D::CirclesCollide, nullptr);
}

} // extern "C"
