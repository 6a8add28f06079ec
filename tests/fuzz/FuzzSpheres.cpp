// SpheresCollide: the plain form's answer on every input, symmetric, a sphere against its own
// copy, and spheres built to touch exactly (or to overlap by the smallest step); its
// explanation agrees with it on each of these pairs.
#include "Check.h"
#include "FuzzInput.h"
#include "tests/support/Plain.h"

#include <cmath>

using namespace Col3D;
using Fuzz::Require;

namespace {

void CheckAnyPair(Fuzz::Input& in) {
    const Sphere s1{in.AnyVec3(), in.Float()};
    const Sphere s2{in.AnyVec3(), in.Float()};
    const bool hit = SpheresCollide(s1, s2);
    Require(hit == Plain::SpheresCollide(s1, s2), "SpheresCollide as written");
    Require(hit == SpheresCollide(s2, s1), "SpheresCollide is symmetric");
    Fuzz::RequireExplained(s1, s2);
    if (Fuzz::Finite(s1.Centre) && s1.Radius > 0) {
        Require(SpheresCollide(s1, s1), "a sphere of positive radius collides with its copy");
    }
}

// Whole-number centres a distance apart that is exact in floats: along an axis, or along the
// diagonals of the 3-4-5 and 2-3-6-7 triangles. The radii split that distance exactly.
void CheckTouchingPair(Fuzz::Input& in) {
    const auto whole = [&in] { return static_cast<float>(in.WholeBetween(-1000, 1000)); };
    const DMath::Vec3 centre{whole(), whole(), whole()};
    const auto u = static_cast<float>(in.WholeBetween(-100, 100));
    const DMath::Vec3 offsets[] = {{u, 0, 0},
                                   {0, u, 0},
                                   {0, 0, u},
                                   {3 * u, 0, 4 * u},
                                   {2 * u, 3 * u, 6 * u},
                                   {-6 * u, 2 * u, 3 * u}};
    const DMath::Vec3 other = Plain::Vec3Add(centre, offsets[in.Byte() % 6]);
    const float distance = Plain::Vec3Distance(centre, other);
    const auto r1 = static_cast<float>(distance * in.Between(0.5f, 0.99f));
    const auto r2 = static_cast<float>(static_cast<double>(distance) - r1);
    if (static_cast<double>(r1) + r2 != distance) {
        return;
    }
    const Sphere first{centre, r1};
    const Sphere touching{other, r2};
    Require(!SpheresCollide(first, touching), "touching spheres do not collide");
    Require(!SpheresCollide(touching, first), "touching spheres do not collide");
    const Sphere overlapping{other, std::nextafter(r2, 1e30f)};
    Require(SpheresCollide(first, overlapping), "spheres a step past touching collide");
    Require(SpheresCollide(overlapping, first), "spheres a step past touching collide");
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
