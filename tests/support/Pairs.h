// Fixed seeded sets of shape pairs for the per-pair benchmarks and the tests that run the same
// pairs: scene pairs, drawn as the scenes draw their shapes, and near-touching pairs placed a
// hair's breadth either side of contact.
#pragma once

#include "Col2D/Col2D.h"
#include "Col3D/Col3D.h"

#include <cstdint>
#include <vector>

namespace Pairs {

// The seeds of the sets that the benchmarks time.
constexpr uint64_t SceneSeed = 20240601;
constexpr uint64_t NearSeed = 20240602;

// A small deterministic generator, the same on every machine and library.
class Random {
  public:
    explicit Random(uint64_t seed) : state(seed) {}
    // A uniform real in [0, 1).
    double Real();
    // A uniform integer in [0, n).
    int32_t Int(int32_t n);
    // A uniform real in [low, high).
    double Between(double low, double high) { return low + (high - low) * Real(); }

  private:
    uint64_t state;
};

template <typename Shape> struct Pair {
    Shape First;
    Shape Second;
};

using CirclePairs = std::vector<Pair<Col2D::Circle>>;
using AxisRectPairs = std::vector<Pair<Col2D::AxisRect>>;
using OrientedRectPairs = std::vector<Pair<Col2D::OrientedRect>>;
using SpherePairs = std::vector<Pair<Col3D::Sphere>>;
using OrientedBoxPairs = std::vector<Pair<Col3D::OrientedBox>>;

// An oriented rectangle kept with what built it, for peers that hold a centre and an angle.
struct TiltRect {
    Col2D::OrientedRect Shape;
    DMath::Vec2 Centre;
    float Angle;
    float Width;
    float Height;
};

// An oriented box kept with what built it, for peers that hold a centre, axes and half sizes.
struct Crate {
    Col3D::OrientedBox Shape;
    DMath::Vec3 Centre;
    DMath::Vec3 Axes[3]; // A, B and G = A x B, as the box was built along them
    float Half[3];
};

// Every ordered pair of scenes of 99 circles, as Ringclash draws them.
CirclePairs SceneCircles(uint64_t seed);
// Every ordered pair of scenes of 99 rectangles, as Gridclash draws them.
AxisRectPairs SceneAxisRects(uint64_t seed);
// Every ordered pair of scenes of 99 turned rectangles, as Tiltclash draws them.
std::vector<Pair<TiltRect>> SceneTiltRects(uint64_t seed);
// Every unordered pair of scenes of 70 balls, as Orbclash creates them.
SpherePairs SceneSpheres(uint64_t seed);
// Every ordered pair of scenes of 30 boxes, as Crateclash draws them.
std::vector<Pair<Crate>> SceneCrates(uint64_t seed);

// Pairs of scene shapes moved apart or together to within about 0.001 of contact.
CirclePairs NearCircles(uint64_t seed);
AxisRectPairs NearAxisRects(uint64_t seed);
std::vector<Pair<TiltRect>> NearTiltRects(uint64_t seed);
SpherePairs NearSpheres(uint64_t seed);
std::vector<Pair<Crate>> NearCrates(uint64_t seed);

// The shapes alone, for our own tests.
OrientedRectPairs Shapes(const std::vector<Pair<TiltRect>>& pairs);
OrientedBoxPairs Shapes(const std::vector<Pair<Crate>>& pairs);

// The shape of a pair's member: itself, or the shape that a turned rectangle or a crate holds.
template <typename Shape> const Shape& ShapeOf(const Shape& shape) {
    return shape;
}
inline const Col2D::OrientedRect& ShapeOf(const TiltRect& rect) {
    return rect.Shape;
}
inline const Col3D::OrientedBox& ShapeOf(const Crate& crate) {
    return crate.Shape;
}

} // namespace Pairs
