#include "demos/orbclash/OrbclashExplain.h"

#include <cstring>

namespace Orbclash {

namespace {

static_assert(sizeof(SphereItem) == 7 * sizeof(float), "no padding: memcmp compares only values");

// Bit for bit: a NaN equals itself, and 0 differs from -0.
bool SameBits(std::span<const SphereItem> a, std::span<const SphereItem> b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
}

} // namespace

FrameExplanation ExplainFrame(std::span<SphereItem> before, std::span<const SphereItem> after,
                              const FrameCamera::Camera& camera) {
    FrameExplanation explanation{};
    const bool unmoved = SameBits(before, after);
    StepBalls(before, [&](std::size_t i, std::size_t j) {
        if (explanation.Shown < MostPairsShown) {
            explanation.Pairs[explanation.Shown++] = {
                static_cast<int32_t>(i),
                static_cast<int32_t>(j),
                Col3D::ExplainSpheresCollide(before[i].Shape, before[j].Shape),
                ExactnessRecords::AnswerOf(
                    Exactness::CompareSpheres(before[i].Shape, before[j].Shape)),
                {},
                {}};
        }
        ++explanation.Pushed;
    });
    if (SameBits(before, after)) {
        explanation.Outcome = Replay::Agrees;
    } else {
        explanation.Outcome = unmoved ? Replay::NotStepped : Replay::Disagrees;
        explanation.Pushed = 0;
        explanation.Shown = 0;
    }
    for (int32_t k = 0; k < explanation.Shown; ++k) {
        PushedPair& pair = explanation.Pairs[k];
        pair.From = FrameCamera::Project(camera, after[pair.First].Shape.Centre);
        pair.To = FrameCamera::Project(camera, after[pair.Second].Shape.Centre);
    }
    return explanation;
}

} // namespace Orbclash
