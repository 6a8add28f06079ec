#include "Col3D/Col3D.h"

#include <algorithm>

namespace Col3D {

using DMath::Vec3Add;
using DMath::Vec3Scale;

namespace {

// A corner counts on one side of a plane only when it lies farther from it than this.
constexpr double Tolerance = 0.0001;

// Whether some face plane of owner has one box in front and the other not.
bool PlaneSeparates(const OrientedBox& owner, const OrientedBox& first, const OrientedBox& second) {
    return std::ranges::any_of(owner.Planes, [&](const Plane& plane) {
        return ClassifyBox(plane, first) * ClassifyBox(plane, second) < 0;
    });
}

} // namespace

bool SpheresCollide(const Sphere& first, const Sphere& second) {
    const float distance = DMath::Vec3Distance(first.Centre, second.Centre);
    // The sum stays in double: rounding it to 32 bits could turn an overlap into a touch.
    const double radii = static_cast<double>(first.Radius) + second.Radius;
    return distance < radii;
}

float PlaneDistance(Vec3 point, const Plane& plane) {
    return static_cast<float>(static_cast<double>(DMath::Vec3Dot(point, plane.Normal)) + plane.D);
}

int32_t ClassifyBox(const Plane& plane, const OrientedBox& box) {
    bool inFront = false;
    bool behind = false;
    for (const Vec3& corner : box.Corners) {
        const float t = PlaneDistance(corner, plane);
        inFront = inFront || t > Tolerance;
        behind = behind || t < -Tolerance;
    }
    if (inFront && behind) {
        return 0;
    }
    return inFront ? 1 : -1;
}

bool OrientedBoxesCollide(const OrientedBox& first, const OrientedBox& second) {
    // Once a plane separates them the answer is false, whatever the other planes say.
    return !PlaneSeparates(first, first, second) && !PlaneSeparates(second, first, second);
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
