#include "demos/CompareLayer.h"

#include "host/browser/FixedFunction.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace CompareLayer {

Record& Latest() {
    static Record record{};
    return record;
}

FrameCamera::WindowPoint Drawn(const Exactness::Bounds& bounds, const FrameCamera::Camera* camera) {
    if (camera == nullptr) {
        return {static_cast<float>(bounds.Centre[0]), static_cast<float>(bounds.Centre[1]), 1};
    }
    return FrameCamera::Project(*camera, DMath::Vec3{static_cast<float>(bounds.Centre[0]),
                                                     static_cast<float>(bounds.Centre[1]),
                                                     static_cast<float>(bounds.Centre[2])});
}

FrameCamera::Camera LastCamera() {
    FrameCamera::Camera camera{};
    const std::array<float, 16> matrix = Host::Web::DrawingMatrix();
    std::copy(matrix.begin(), matrix.end(), camera.Matrix);
    return camera;
}

} // namespace CompareLayer

extern "C" {

// The record's size, for the page to check its reading of the record against.
EMSCRIPTEN_KEEPALIVE int32_t ComparisonSize() {
    return sizeof(CompareLayer::Record);
}

// How many causes there are, and how many pairs a record marks at most: the record's shape.
EMSCRIPTEN_KEEPALIVE int32_t CauseCount() {
    return Exactness::CauseCount;
}
EMSCRIPTEN_KEEPALIVE int32_t MostMarked() {
    return CompareLayer::MostMarked;
}

// The name of a cause, for the page's words.
EMSCRIPTEN_KEEPALIVE const char* CauseName(int32_t cause) {
    return Exactness::CauseName(static_cast<Exactness::Cause>(cause));
}

} // extern "C"
