// The face-plane test of oriented boxes and their builders: the plain form's answers on every
// input, side codes, symmetry, a box against its own copy; and, for boxes of the scene's sizes
// built along any perpendicular axes, their own faces, a neighbour that touches a face, an
// edge or a corner, and a smaller box about the same centre. The explanation agrees with the
// test on each of these pairs.
#include "Check.h"
#include "FuzzInput.h"
#include "tests/support/Plain.h"

#include <cmath>

using namespace Col3D;
using DMath::Vec3;
using Fuzz::Require;
using Fuzz::Same;

namespace {

void CheckAnyBoxes(Fuzz::Input& in) {
    const OrientedBox b1 = in.AnyOrientedBox();
    const OrientedBox b2 = in.AnyOrientedBox();
    const Plane plane{in.AnyVec3(), in.Float()};
    const Vec3 point = in.AnyVec3();

    Require(Same(PlaneDistance(point, plane), Plain::PlaneDistance(point, plane)),
            "PlaneDistance as written");
    const int32_t side = ClassifyBox(plane, b1);
    Require(Fuzz::IsSideCode(side), "a side code is -1, 0 or +1");
    Require(side == Plain::ClassifyBox(plane, b1), "ClassifyBox as written");

    const bool hit = OrientedBoxesCollide(b1, b2);
    Require(hit == Plain::OrientedBoxesCollide(b1, b2), "OrientedBoxesCollide as written");
    Require(hit == OrientedBoxesCollide(b2, b1), "OrientedBoxesCollide is symmetric");
    Fuzz::RequireExplained(b1, b2);
    Require(OrientedBoxesCollide(b1, b1), "a box collides with its copy");
}

void CheckBuilders(Fuzz::Input& in) {
    const Vec3 point = in.AnyVec3();
    const Vec3 normal = in.AnyVec3();
    Plane made{};
    Plane plain{};
    MakePlane(point, normal, made);
    Plain::MakePlane(point, normal, plain);
    Require(Same(made, plain), "MakePlane as written");

    const Vec3 centre = in.AnyVec3();
    const Vec3 axis1 = in.AnyVec3();
    const Vec3 axis2 = in.AnyVec3();
    const float size1 = in.Float();
    const float size2 = in.Float();
    const float size3 = in.Float();
    OrientedBox built{};
    OrientedBox plainBox{};
    MakeOrientedBox(centre, axis1, axis2, size1, size2, size3, built);
    Plain::MakeOrientedBox(centre, axis1, axis2, size1, size2, size3, plainBox);
    Require(Same(built, plainBox), "MakeOrientedBox as written");
}

struct Frame {
    Vec3 Centre;
    Vec3 Axes[3]; // unit and perpendicular, up to rounding
    float Sizes[3];
};

OrientedBox Build(const Frame& f) {
    OrientedBox box{};
    MakeOrientedBox(f.Centre, f.Axes[0], f.Axes[1], f.Sizes[0], f.Sizes[1], f.Sizes[2], box);
    return box;
}

// Boxes of the scene's scale: centres within 100 of the origin, edges from 0.01 to 10, axes
// in any direction, so that rounding stays far below the tolerance.
bool SceneFrame(Fuzz::Input& in, Frame& f) {
    f.Centre = {in.Between(-100, 100), in.Between(-100, 100), in.Between(-100, 100)};
    const Vec3 a = {in.Between(-1, 1), in.Between(-1, 1), in.Between(-1, 1)};
    const Vec3 r = {in.Between(-1, 1), in.Between(-1, 1), in.Between(-1, 1)};
    f.Axes[0] = DMath::Vec3Normalize(a);
    f.Axes[1] = DMath::Vec3Normalize(DMath::Vec3Cross(f.Axes[0], r));
    f.Axes[2] = DMath::Vec3Cross(f.Axes[0], f.Axes[1]);
    for (float& size : f.Sizes) {
        size = in.Between(0.01f, 10);
    }
    // Axes that came out too short to be turned into a unit vector are no frame.
    return DMath::Vec3Length(f.Axes[0]) > 0.5f && DMath::Vec3Length(f.Axes[1]) > 0.5f;
}

void CheckSceneBoxes(Fuzz::Input& in) {
    Frame f{};
    if (!SceneFrame(in, f)) {
        return;
    }
    const OrientedBox box = Build(f);
    for (int k = 0; k < 8; ++k) {
        for (int axis = 0; axis < 3; ++axis) {
            // Bit axis of k picks the face plane of that axis on which corner k lies.
            const Plane& face = box.Planes[2 * axis + ((k >> axis) & 1)];
            Require(std::fabs(PlaneDistance(box.Corners[k], face)) <= 0.0001,
                    "a built box has each corner on three of its faces");
        }
    }
    for (const Plane& face : box.Planes) {
        Require(ClassifyBox(face, box) == -1, "a built box lies behind its own faces");
    }

    // A neighbour moved by the two half sizes along one, two or three axes: it touches a face,
    // an edge or a corner.
    Frame next = f;
    int steps[3] = {};
    for (int axis = 0; axis < 3; ++axis) {
        steps[axis] = in.Byte() % 3 - 1;
        next.Sizes[axis] = in.Between(0.01f, 10);
    }
    if (steps[0] == 0 && steps[1] == 0 && steps[2] == 0) {
        steps[0] = 1;
    }
    double centre[3] = {f.Centre.x, f.Centre.y, f.Centre.z};
    for (int axis = 0; axis < 3; ++axis) {
        const double shift = steps[axis] * (f.Sizes[axis] / 2.0 + next.Sizes[axis] / 2.0);
        centre[0] += f.Axes[axis].x * shift;
        centre[1] += f.Axes[axis].y * shift;
        centre[2] += f.Axes[axis].z * shift;
    }
    next.Centre = {static_cast<float>(centre[0]), static_cast<float>(centre[1]),
                   static_cast<float>(centre[2])};
    const OrientedBox neighbour = Build(next);
    Require(!OrientedBoxesCollide(box, neighbour), "touching boxes do not collide");
    Require(!OrientedBoxesCollide(neighbour, box), "touching boxes do not collide");
    Fuzz::RequireExplained(box, neighbour);

    Frame smaller = f;
    const float shrink = in.Between(0.1f, 1);
    for (float& size : smaller.Sizes) {
        size *= shrink;
    }
    const OrientedBox inner = Build(smaller);
    Require(OrientedBoxesCollide(box, inner), "a box collides with a smaller one inside it");
    Require(OrientedBoxesCollide(inner, box), "a box collides with a smaller one inside it");
    Fuzz::RequireExplained(inner, box);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input in(data, size);
    CheckAnyBoxes(in);
    CheckBuilders(in);
    CheckSceneBoxes(in);
    return 0;
}
