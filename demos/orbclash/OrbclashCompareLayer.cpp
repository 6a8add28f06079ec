// What the "Compare with the exact answer" switch of Orbclash's page calls after each frame
// (site/compare.js).
#include "demos/CompareLayer.h"
#include "demos/orbclash/Orbclash.h"

#include <emscripten/emscripten.h>

extern "C" {

// Compares every pair of the frame just run; where the record lies.
EMSCRIPTEN_KEEPALIVE const CompareLayer::Record* CompareLastFrame() {
    const FrameCamera::Camera camera = CompareLayer::LastCamera();
    return CompareLayer::Compare(std::span<const Orbclash::SphereItem>(Orbclash::Shapes),
                                 Exactness::CompareSpheres, Col3D::SpheresCollide, &camera);
}

} // extern "C"
