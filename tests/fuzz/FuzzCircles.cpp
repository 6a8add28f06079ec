// CirclesCollide: the plain form's answer on every input, symmetric, a circle against its own
// copy, and circles built to touch exactly (or to overlap by the smallest step); its
// explanation agrees with it on each of these pairs.
#include "Check.h"
#include "FuzzInput.h"
#include "tests/support/Plain.h"

#include <cmath>

using namespace Col2D;
using Fuzz::Require;

namespace {

void CheckAnyPair(Fuzz::Input& in) {
    const Circle c1{in.AnyVec2(), in.Float()};
    const Circle c2{in.AnyVec2(), in.Float()};
    const bool hit = CirclesCollide(c1, c2);
    Require(hit == Plain::CirclesCollide(c1, c2), "CirclesCollide as written");
    Require(hit == CirclesCollide(c2, c1), "CirclesCollide is symmetric");
    Fuzz::RequireExplained(c1, c2);
    if (Fuzz::Finite(c1.Centre) && c1.Radius > 0) {
        Require(CirclesCollide(c1, c1), "a circle of positive radius collides with its copy");
    }
}

// Whole-number centres a distance apart that is exact in floats: along an axis or along the
// diagonal of a 3-4-5 triangle. The radii split that distance exactly.
void CheckTouchingPair(Fuzz::Input& in) {
    const DMath::Vec2 centre{static_cast<float>(in.WholeBetween(-1000, 1000)),
                             static_cast<float>(in.WholeBetween(-1000, 1000))};
    const auto unit = static_cast<float>(in.WholeBetween(-200, 200));
    const DMath::Vec2 offsets[] = {
        {unit, 0}, {0, unit}, {3 * unit, 4 * unit}, {-4 * unit, 3 * unit}};
    const DMath::Vec2 other = Plain::Vec2Add(centre, offsets[in.Byte() % 4]);
    const double distance = Plain::Vec2Distance(centre, other);
    const auto r1 = static_cast<float>(distance * in.Between(0.5f, 0.99f));
    const auto r2 = static_cast<float>(distance - r1);
    if (static_cast<double>(r1) + r2 != distance) {
        return;
    }
    const Circle first{centre, r1};
    const Circle touching{other, r2};
    Require(!CirclesCollide(first, touching), "touching circles do not collide");
    Require(!CirclesCollide(touching, first), "touching circles do not collide");
    const Circle overlapping{other, std::nextafter(r2, 1e30f)};
    Require(CirclesCollide(first, overlapping), "circles a step past touching collide");
    Require(CirclesCollide(overlapping, first), "circles a step past touching collide");
    Fuzz::RequireExplained(first, touching);
    Fuzz::RequireExplained(overlapping, first);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input in(data, size);
    CheckAnyPair(in);
    CheckTouchingPair(in);
    return 0;
}
