/*
 * Measures how deep two shapes overlap and sorts that depth into bands around the tolerance.
 * Polygons and boxes are projected on every candidate separating direction, and the smallest
 * overlap is the depth, so one separating direction is enough to make it negative. Circles and
 * spheres need no directions: their depth is the sum of the radii less the distance of the
 * centres. PlaceOf then turns a depth into a Place, and PlaceName words it for the tables.
 */
#include "bench/Exact.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Exact {

namespace {

using Real = long double;
// PlaceName spells out this value and its double in its texts, so they must change together.
constexpr Real Band = 0.0001L;

struct V3 {
    Real x;
    Real y;
    Real z;
};

V3 ToV3(DMath::Vec3 v) {
    return {v.x, v.y, v.z};
}
V3 Sub(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V3 Cross(V3 a, V3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Real Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The overlap of the shadows of two corner sets on a unit axis: negative when apart.
template <typename Point, typename Project, int N, int M>
Real ShadowOverlap(const Point (&a)[N], const Point (&b)[M], Project project) {
    // Both intervals start inside out, so the first corner projected sets both ends.
    Real minA = std::numeric_limits<Real>::infinity();
    Real maxA = -minA;
    Real minB = minA;
    Real maxB = -minA;
    for (const Point& p : a) {
        minA = std::min(minA, project(p));
        maxA = std::max(maxA, project(p));
    }
    for (const Point& p : b) {
        minB = std::min(minB, project(p));
        maxB = std::max(maxB, project(p));
    }
    // Shadows [0, 3] and [2, 5] give 3 - 2 = 1, and [0, 1] and [4, 5] give 1 - 4 = -3, the gap
    // between them.
    return std::min(maxA, maxB) - std::max(minA, minB);
}

// The least overlap over the given axes; axes too short to have a direction are skipped.
template <int N> Real LeastOverlap(const V3 (&a)[N], const V3 (&b)[N], const V3* axes, int count) {
    Real least = std::numeric_limits<Real>::infinity();
    for (int k = 0; k < count; ++k) {
        const Real length = std::sqrt(Dot(axes[k], axes[k]));
        // Parallel edges have a cross product near zero, and dividing by its length would give a
        // meaningless direction. If every axis is skipped the result stays infinite, which leaves
        // the other operand of a later min in force.
        if (length < 1e-9L) {
            continue;
        }
        const V3 unit{axes[k].x / length, axes[k].y / length, axes[k].z / length};
        least = std::min(least, ShadowOverlap(a, b, [unit](const V3& p) { return Dot(p, unit); }));
    }
    return least;
}

} // namespace

long double CircleDepth(const Col2D::Circle& a, const Col2D::Circle& b) {
    // The cast comes before the subtraction, so that the difference itself is taken in Real.
    const Real dx = static_cast<Real>(b.Centre.x) - a.Centre.x;
    const Real dy = static_cast<Real>(b.Centre.y) - a.Centre.y;
    return static_cast<Real>(a.Radius) + b.Radius - std::sqrt(dx * dx + dy * dy);
}

long double SphereDepth(const Col3D::Sphere& a, const Col3D::Sphere& b) {
    const V3 d = Sub(ToV3(b.Centre), ToV3(a.Centre));
    return static_cast<Real>(a.Radius) + b.Radius - std::sqrt(Dot(d, d));
}

long double AxisRectDepth(const Col2D::AxisRect& a, const Col2D::AxisRect& b) {
    const Real x = std::min<Real>(a.Max.x, b.Max.x) - std::max<Real>(a.Min.x, b.Min.x);
    const Real y = std::min<Real>(a.Max.y, b.Max.y) - std::max<Real>(a.Min.y, b.Min.y);
    return std::min(x, y);
}

long double OrientedRectDepth(const Col2D::OrientedRect& a, const Col2D::OrientedRect& b) {
    Real least = std::numeric_limits<Real>::infinity();
    for (const Col2D::OrientedRect* owner : {&a, &b}) {
        for (int i = 0; i < 4; ++i) {
            const DMath::Vec2 p = owner->Corners[i];
            const DMath::Vec2 q = owner->Corners[(i + 1) % 4];
            // The edge from p to q turned by a quarter: p (0, 0) and q (4, 0) give the normal (0,
            // 4), which project divides by its length 4.
            const Real nx = static_cast<Real>(p.y) - q.y;
            const Real ny = static_cast<Real>(q.x) - p.x;
            const Real length = std::sqrt(nx * nx + ny * ny);
            if (length < 1e-9L) {
                continue;
            }
            const auto project = [=](DMath::Vec2 c) { return (nx * c.x + ny * c.y) / length; };
            least = std::min(least, ShadowOverlap(a.Corners, b.Corners, project));
        }
    }
    return least;
}

BoxDepths OrientedBoxDepth(const Col3D::OrientedBox& a, const Col3D::OrientedBox& b) {
    V3 cornersA[8];
    V3 cornersB[8];
    for (int k = 0; k < 8; ++k) {
        cornersA[k] = ToV3(a.Corners[k]);
        cornersB[k] = ToV3(b.Corners[k]);
    }
    // Each box's edge directions from its corners: bits 0, 1 and 2 of the corner index.
    V3 edgesA[3];
    V3 edgesB[3];
    for (int k = 0; k < 3; ++k) {
        edgesA[k] = Sub(cornersA[0], cornersA[1 << k]);
        edgesB[k] = Sub(cornersB[0], cornersB[1 << k]);
    }
    // Slots 0 to 5 hold the edge directions, which are also the face normals because a box's edges
    // are perpendicular. Slots 6 to 14 hold the cross products: k = 1 and m = 2 go to 6 + 3 + 2 =
    // 11.
    V3 axes[15];
    for (int k = 0; k < 3; ++k) {
        axes[k] = edgesA[k];
        axes[3 + k] = edgesB[k];
        for (int m = 0; m < 3; ++m) {
            axes[6 + 3 * k + m] = Cross(edgesA[k], edgesB[m]);
        }
    }
    const Real faces = LeastOverlap(cornersA, cornersB, axes, 6);
    const Real all = std::min(faces, LeastOverlap(cornersA, cornersB, axes + 6, 9));
    return {faces, all};
}

Place PlaceOf(long double depth) {
    // The tests run from the deepest band down, so a limit belongs to the band below it: 0.00015
    // is RoundingOverlap, exactly Band is BarelyOverlapping, and 0 is BarelyApart.
    if (depth > 2 * Band) {
        return Place::Overlapping;
    }
    if (depth > Band) {
        return Place::RoundingOverlap;
    }
    if (depth > 0) {
        return Place::BarelyOverlapping;
    }
    return depth >= -Band ? Place::BarelyApart : Place::Apart;
}

Place PlaceOf(const BoxDepths& depths) {
    // Faces 0.3 with All -0.01 means that only a cross product separates the boxes. This must come
    // first, since the depth alone would be placed as Apart or BarelyApart.
    if (depths.All < 0 && depths.Faces > 0) {
        return Place::EdgeAgainstEdge;
    }
    return PlaceOf(depths.All);
}

const char* PlaceName(Place place) {
    switch (place) {
    case Place::Apart:
        return "apart by more than 0.0001";
    case Place::BarelyApart:
        return "apart by 0.0001 or less, or touching";
    case Place::BarelyOverlapping:
        return "overlapping by 0.0001 or less";
    case Place::RoundingOverlap:
        return "overlapping by 0.0001 to 0.0002";
    case Place::Overlapping:
        return "overlapping by more than 0.0002";
    case Place::EdgeAgainstEdge:
        return "apart along an edge-against-edge direction only";
    }
    return "";
}

} // namespace Exact
