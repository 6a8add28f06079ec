#include "Col3D/Col3D.h"

#include "DMath/Tolerance.h"

#include <cstddef>

namespace Col3D {

using DMath::FloatSideTolerance;
using DMath::Vec3Add;
using DMath::Vec3Scale;

namespace {

// Whether some corner of a box lies more than the tolerance in front of a plane, and behind it.
struct Sides {
    bool InFront;
    bool Behind;
};

// All eight corners, without branches: cheaper than stopping early on a guess that often fails.
Sides SidesOf(const Plane& plane, const OrientedBox& box) {
    int inFront = 0;
    int behind = 0;
    for (const Vec3& corner : box.Corners) {
        const float t = PlaneDistance(corner, plane);
        inFront |= static_cast<int>(t > FloatSideTolerance);
        behind |= static_cast<int>(t < -FloatSideTolerance);
    }
    return {inFront != 0, behind != 0};
}

// Whether the plane has one box in front and the other not, codes +1 and -1: exactly one of
// them has a corner in front, and that one none behind.
bool Separates(const Plane& plane, const OrientedBox& first, const OrientedBox& second) {
    const Sides a = SidesOf(plane, first);
    const Sides b = SidesOf(plane, second);
    return a.InFront != b.InFront && !(a.InFront ? a.Behind : b.Behind);
}

// The face plane of owner that most likely separates it from other: the one with the other's
// centre farthest in front. A guess in plain floats; it orders the tries and never changes an
// answer.
int FacingPlane(const OrientedBox& owner, const OrientedBox& other) {
    // Twice the other's centre, halfway between two opposite corners.
    const Vec3 centre{other.Corners[0].x + other.Corners[7].x,
                      other.Corners[0].y + other.Corners[7].y,
                      other.Corners[0].z + other.Corners[7].z};
    int facing = 0;
    float farthest = 0;
    for (int k = 0; k < 6; ++k) {
        const Plane& plane = owner.Planes[k];
        const float ahead = plane.Normal.x * centre.x + plane.Normal.y * centre.y +
                            plane.Normal.z * centre.z + 2 * plane.D;
        facing = k == 0 || ahead > farthest ? k : facing;
        farthest = k == 0 || ahead > farthest ? ahead : farthest;
    }
    return facing;
}

} // namespace

bool SpheresCollide(const Sphere& first, const Sphere& second) {
    const float distance = DMath::Vec3Distance(first.Centre, second.Centre);
    // The sum stays in double: rounding it to 32 bits could turn an overlap into a touch.
    const double radii = static_cast<double>(first.Radius) + second.Radius;
    return distance < radii;
}

SpheresExplanation ExplainSpheresCollide(const Sphere& first, const Sphere& second) {
    const float distance = DMath::Vec3Distance(first.Centre, second.Centre);
    const double radii = static_cast<double>(first.Radius) + second.Radius;
    return {distance, radii, distance < radii};
}

float PlaneDistance(Vec3 point, const Plane& plane) {
    // Vec3Dot written out, so that the corner loops keep it in registers: the same float, bit
    // for bit.
    const auto dot = static_cast<float>((static_cast<double>(point.x) * plane.Normal.x +
                                         static_cast<double>(point.y) * plane.Normal.y) +
                                        static_cast<double>(point.z) * plane.Normal.z);
    return static_cast<float>(static_cast<double>(dot) + plane.D);
}

int32_t ClassifyBox(const Plane& plane, const OrientedBox& box) {
    const Sides sides = SidesOf(plane, box);
    if (sides.InFront && sides.Behind) {
        return 0;
    }
    return sides.InFront ? 1 : -1;
}

bool OrientedBoxesCollide(const OrientedBox& first, const OrientedBox& second) {
    // The boxes are apart when any one of the twelve face planes separates them, so the planes
    // may be tried in any order and the first that separates settles it. The plane of each that
    // faces the other goes first: for most pairs that lie apart it is the separating one.
    const int firstFacing = FacingPlane(first, second);
    if (Separates(first.Planes[firstFacing], first, second)) {
        return false;
    }
    const int secondFacing = FacingPlane(second, first);
    if (Separates(second.Planes[secondFacing], first, second)) {
        return false;
    }
    for (int k = 0; k < 6; ++k) {
        if ((k != firstFacing && Separates(first.Planes[k], first, second)) ||
            (k != secondFacing && Separates(second.Planes[k], first, second))) {
            return false;
        }
    }
    return true;
}

OrientedBoxesExplanation ExplainOrientedBoxesCollide(const OrientedBox& first,
                                                     const OrientedBox& second) {
    // Every plane in the order of the face-plane test, through the public functions themselves.
    OrientedBoxesExplanation explanation{};
    explanation.FirstSeparating = -1;
    for (int k = 0; k < 12; ++k) {
        const Plane& face = (k < 6 ? first : second).Planes[k % 6];
        FacePlaneSides& plane = explanation.Planes[k];
        plane.Normal = face.Normal;
        plane.D = face.D;
        plane.FirstSide = ClassifyBox(face, first);
        plane.SecondSide = ClassifyBox(face, second);
        plane.Separates = plane.FirstSide * plane.SecondSide < 0;
        if (plane.Separates && explanation.FirstSeparating < 0) {
            explanation.FirstSeparating = k;
        }
    }
    explanation.Collide = explanation.FirstSeparating < 0;
    return explanation;
}

void MakePlane(Vec3 point, Vec3 normal, Plane& plane) {
    plane.Normal = normal;
    plane.D = -DMath::Vec3Dot(point, normal);
}

void MakeOrientedBox(Vec3 centre, Vec3 axis1, Vec3 axis2, float size1, float size2, float size3,
                     OrientedBox& box) {
    const Vec3 A = DMath::Vec3Normalize(axis1);
    const Vec3 B = DMath::Vec3Normalize(axis2);
    const Vec3 G = DMath::Vec3Cross(A, B);
    const float h[3] = {size1 / 2, size2 / 2, size3 / 2};
    const float minusH[3] = {-size1 / 2, -size2 / 2, -size3 / 2};
    const Vec3 axes[3] = {A, B, G};

    for (size_t axis = 0; axis < 3; ++axis) {
        const Vec3 n = axes[axis];
        MakePlane(Vec3Add(centre, Vec3Scale(n, h[axis])), n, box.Planes[2 * axis]);
        MakePlane(Vec3Add(centre, Vec3Scale(n, minusH[axis])), Vec3Scale(n, -1),
                  box.Planes[2 * axis + 1]);
    }
    for (int k = 0; k < 8; ++k) {
        // Bits 0, 1 and 2 of k choose the sign along A, B and G.
        const float a = (k & 1) != 0 ? minusH[0] : h[0];
        const float b = (k & 2) != 0 ? minusH[1] : h[1];
        const float g = (k & 4) != 0 ? minusH[2] : h[2];
        box.Corners[k] =
            Vec3Add(Vec3Add(centre, Vec3Scale(A, a)), Vec3Add(Vec3Scale(B, b), Vec3Scale(G, g)));
    }
}

} // namespace Col3D
