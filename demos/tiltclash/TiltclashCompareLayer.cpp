// What the "Compare with the exact answer" switch of Tiltclash's page calls after each frame
// (site/compare.js).
#include "demos/CompareLayer.h"
#include "demos/tiltclash/Tiltclash.h"

#include <emscripten/emscripten.h>

extern "C" {

// Compares every pair of the frame just run; where the record lies.
EMSCRIPTEN_KEEPALIVE const CompareLayer::Record* CompareLastFrame() {
    return CompareLayer::Compare(std::span<const Tiltclash::OrientedRectItem>(Tiltclash::Shapes),
                                 Exactness::CompareOrientedRects, Col2D::OrientedRectsCollide,
                                 nullptr);
}

} // extern "C"
