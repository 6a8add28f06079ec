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

// The description of the record, JSON that ends in a NUL (demos/Records.h).
EMSCRIPTEN_KEEPALIVE const char* ComparisonRecords() {
    return Records::JsonOf<CompareLayer::Record>.Chars.data();
}

// The description of a pair's exact answer, JSON that ends in a NUL (demos/ExactnessRecords.h).
EMSCRIPTEN_KEEPALIVE const char* AnswerRecords() {
    return Records::JsonOf<ExactnessRecords::Answer>.Chars.data();
}

// How many causes there are, for the page's names of them.
EMSCRIPTEN_KEEPALIVE int32_t CauseCount() {
    return Exactness::CauseCount;
}

// The name of a cause, for the page's words.
EMSCRIPTEN_KEEPALIVE const char* CauseName(int32_t cause) {
    return Exactness::CauseName(static_cast<Exactness::Cause>(cause));
}

} // extern "C"
