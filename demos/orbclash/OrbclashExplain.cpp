#include "demos/orbclash/OrbclashExplain.h"

#include <cmath>
#include <cstring>

namespace Orbclash {

namespace {

static_assert(sizeof(SphereItem) == 7 * sizeof(float), "no padding: memcmp compares only values");

// Bit for bit: a NaN equals itself, and 0 differs from -0.
bool SameBits(std::span<const SphereItem> a, std::span<const SphereItem> b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
}

// The ball's radius in window pixels, as the frame drew it: the distance from its centre's point
// to that of the point one radius away across the eye's line, level with the floor.
float RadiusDrawn(const FrameCamera::Camera& camera, const DMath::Vec3& eye,
                  const Col3D::Sphere& ball, const FrameCamera::WindowPoint& centre) {
    const double dx = static_cast<double>(ball.Centre.x) - eye.x;
    const double dz = static_cast<double>(ball.Centre.z) - eye.z;
    const double across = std::hypot(dx, dz);
    if (across == 0 || centre.InFront == 0) {
        return 0;
    }
    // Level and square to the line from the eye: (dz, 0, -dx), of length one radius.
    const double scale = ball.Radius / across;
    const DMath::Vec3 side = {static_cast<float>(ball.Centre.x + dz * scale), ball.Centre.y,
                              static_cast<float>(ball.Centre.z - dx * scale)};
    const FrameCamera::WindowPoint edge = FrameCamera::Project(camera, side);
    return static_cast<float>(
        std::hypot(static_cast<double>(edge.X) - centre.X, static_cast<double>(edge.Y) - centre.Y));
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
        DMath::Vec3 eye{};
        if (FrameCamera::EyeOf(camera, eye)) {
            pair.FromRadius = RadiusDrawn(camera, eye, after[pair.First].Shape, pair.From);
            pair.ToRadius = RadiusDrawn(camera, eye, after[pair.Second].Shape, pair.To);
        }
    }
    return explanation;
}

} // namespace Orbclash
