// Every collision test and builder once more, in the plainest form: step by step as the
// algorithms are written down, one corner at a time, no shortcuts. The fuzz targets hold the
// modules to these answers on every input, NaN and infinity included; the unit tests hold the
// fast oriented tests to them over many seeded inputs. At the end, the order in which each test
// takes its steps, written down as plainly, which the explanations' steps are held to.
#pragma once

#include "Col2D/Col2D.h"
#include "Col3D/Col3D.h"
#include "DMath/Tolerance.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace Plain {

using Col2D::AxisRect;
using Col2D::Circle;
using Col2D::OrientedRect;
using Col3D::OrientedBox;
using Col3D::Plane;
using Col3D::Sphere;
using DMath::Vec2;
using DMath::Vec3;

using DMath::SideTolerance;

// Planar vectors: doubles inside, one rounding to float per stored component.

inline Vec2 Vec2Make(double x, double y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Calls in this namespace are written with Plain:: because Vec2 and Vec3 belong to DMath:
// argument-dependent lookup would also find the DMath function of the same name, and the reference
// must not lean on the code it checks.
inline Vec2 Vec2Add(Vec2 a, Vec2 b) {
    return Plain::Vec2Make(static_cast<double>(a.x) + static_cast<double>(b.x),
                           static_cast<double>(a.y) + static_cast<double>(b.y));
}

inline Vec2 Vec2Sub(Vec2 a, Vec2 b) {
    return Plain::Vec2Make(static_cast<double>(a.x) - static_cast<double>(b.x),
                           static_cast<double>(a.y) - static_cast<double>(b.y));
}

inline Vec2 Vec2Scale(Vec2 v, double s) {
    return Plain::Vec2Make(static_cast<double>(v.x) * s, static_cast<double>(v.y) * s);
}

// Float products are exact in a double and cannot overflow it, so only the sum rounds. The result
// stays a double, unlike that of Vec3LengthSq.
inline double Vec2LengthSq(Vec2 v) {
    return static_cast<double>(v.x) * static_cast<double>(v.x) +
           static_cast<double>(v.y) * static_cast<double>(v.y);
}

inline double Vec2Length(Vec2 v) {
    return std::sqrt(Plain::Vec2LengthSq(v));
}

// The difference is rounded to float before its length is taken, so the result can differ from a
// distance worked out wholly in doubles.
inline double Vec2Distance(Vec2 a, Vec2 b) {
    return Plain::Vec2Length(Plain::Vec2Sub(b, a));
}

inline Vec2 Vec2Normalize(Vec2 v) {
    const double len = Plain::Vec2Length(v);
    // Vectors too short to have a dependable direction become zero. A NaN length fails this
    // comparison and carries on, so the NaN reaches the result.
    if (len < 0.0001) {
        return Plain::Vec2Make(0, 0);
    }
    const double factor = 1 / len;
    return Plain::Vec2Scale(v, factor);
}

// Both ends are excluded, and a NaN in any argument makes the answer false.
inline bool InOpenRange(float value, float low, float high) {
    if (!(low < value)) {
        return false;
    }
    return value < high;
}

// The four endpoint tests, and two identical intervals of positive length.
inline bool IntervalsOverlap(float min1, float max1, float min2, float max2) {
    if (Plain::InOpenRange(min1, min2, max2)) {
        return true;
    }
    if (Plain::InOpenRange(max1, min2, max2)) {
        return true;
    }
    // The first two tests miss a second interval lying wholly inside the first: for [0, 10] and
    // [3, 4], it is 3 inside (0, 10) that finds the overlap.
    if (Plain::InOpenRange(min2, min1, max1)) {
        return true;
    }
    if (Plain::InOpenRange(max2, min1, max1)) {
        return true;
    }
    // Two copies of [0, 5] pass none of the strict tests above, since each end meets only its
    // twin, and are caught here. Two copies of [5, 5] have no length and do not overlap, nor do
    // [0, 5] and [5, 9], which only touch.
    return min1 == min2 && max1 == max2 && min1 < max1;
}

// Spatial vectors: doubles inside, every scalar result rounded to float.

inline Vec3 Vec3Make(float x, float y, float z) {
    return {x, y, z};
}

inline Vec3 Vec3Add(Vec3 a, Vec3 b) {
    return {static_cast<float>(static_cast<double>(a.x) + static_cast<double>(b.x)),
            static_cast<float>(static_cast<double>(a.y) + static_cast<double>(b.y)),
            static_cast<float>(static_cast<double>(a.z) + static_cast<double>(b.z))};
}

inline Vec3 Vec3Sub(Vec3 a, Vec3 b) {
    return {static_cast<float>(static_cast<double>(a.x) - static_cast<double>(b.x)),
            static_cast<float>(static_cast<double>(a.y) - static_cast<double>(b.y)),
            static_cast<float>(static_cast<double>(a.z) - static_cast<double>(b.z))};
}

// The scale is a float here but a double in Vec2Scale, so Vec3Normalize rounds its factor before
// multiplying and Vec2Normalize does not.
inline Vec3 Vec3Scale(Vec3 v, float s) {
    return {static_cast<float>(static_cast<double>(v.x) * static_cast<double>(s)),
            static_cast<float>(static_cast<double>(v.y) * static_cast<double>(s)),
            static_cast<float>(static_cast<double>(v.z) * static_cast<double>(s))};
}

inline Vec3 Vec3Cross(Vec3 a, Vec3 b) {
    const double ax = a.x;
    const double ay = a.y;
    const double az = a.z;
    const double bx = b.x;
    const double by = b.y;
    const double bz = b.z;
    return {static_cast<float>(ay * bz - az * by), static_cast<float>(az * bx - ax * bz),
            static_cast<float>(ax * by - ay * bx)};
}

inline float Vec3Dot(Vec3 a, Vec3 b) {
    const double ax = a.x;
    const double ay = a.y;
    const double az = a.z;
    const double bx = b.x;
    const double by = b.y;
    const double bz = b.z;
    // x and y are added before z. Floating-point addition is not associative, so another grouping
    // could change the last bit.
    return static_cast<float>((ax * bx + ay * by) + az * bz);
}

inline float Vec3LengthSq(Vec3 v) {
    const double x = v.x;
    const double y = v.y;
    const double z = v.z;
    return static_cast<float>((x * x + y * y) + z * z);
}

// Rounding happens twice, once on the squared length and once on the root. Components beyond about
// 1.8e19 have squares too large for a float, which makes the length infinite.
inline float Vec3Length(Vec3 v) {
    return static_cast<float>(std::sqrt(static_cast<double>(Plain::Vec3LengthSq(v))));
}

inline float Vec3Distance(Vec3 a, Vec3 b) {
    return Plain::Vec3Length(Plain::Vec3Sub(a, b));
}

inline Vec3 Vec3Normalize(Vec3 v) {
    const float len = Plain::Vec3Length(v);
    if (std::fabs(static_cast<double>(len)) < 0.0001) {
        return {0, 0, 0};
    }
    // An infinite length gives a factor of 0, so a finite but huge vector such as (1e20, 0, 0)
    // comes out as zero.
    const auto factor = static_cast<float>(1 / static_cast<double>(len));
    return Plain::Vec3Scale(v, factor);
}

// The three channels of item i's colour, with the 32-bit wrap of (i + k) * 1000000.
inline Vec3 IndexColour(int32_t i) {
    float channel[3];
    for (uint32_t k = 1; k <= 3; ++k) {
        // The product is formed unsigned because signed overflow is undefined. For i = 0 the
        // remainders are 127, 77 and 27, so the first channel is 127 / 177, about 0.72. From i + k
        // = 2148 the product passes the signed range and turns negative, and % keeps the sign, so
        // a channel can lie anywhere between -1 and 1.
        const auto product = static_cast<int32_t>((static_cast<uint32_t>(i) + k) * 1000000u);
        channel[k - 1] = static_cast<float>(static_cast<double>(product % 177) / 177);
    }
    return {channel[0], channel[1], channel[2]};
}

// Circles and axis-aligned rectangles.

inline bool CirclesCollide(const Circle& c1, const Circle& c2) {
    const double d = Plain::Vec2Distance(c1.Centre, c2.Centre);
    const double s = static_cast<double>(c1.Radius) + static_cast<double>(c2.Radius);
    // Touching is not a collision: centres (0, 0) and (3, 4) with radii 2 and 3 give 5 < 5, which
    // is false. A NaN distance or sum also gives false.
    return d < s;
}

inline bool AxisRectsCollide(const AxisRect& a, const AxisRect& b) {
    // The rectangles must overlap on both axes, so sharing only an edge or a corner does not
    // count.
    if (!Plain::IntervalsOverlap(a.Min.x, a.Max.x, b.Min.x, b.Max.x)) {
        return false;
    }
    return Plain::IntervalsOverlap(a.Min.y, a.Max.y, b.Min.y, b.Max.y);
}

// Oriented rectangles: the edge line afresh for every corner.

inline void EdgeLine(Vec2 A, Vec2 B, float& nx, float& ny, float& d) {
    // This is the edge from A to B turned a quarter turn to the left. For A = (0, 5) and B = (20,
    // 5) the normal is (0, 1) and d is -5, so the point (3, 7) lies at distance 2. If A and B
    // coincide, the normal and d are zero and every finite point is at distance 0.
    const Vec2 turned = Plain::Vec2Make(static_cast<double>(A.y) - static_cast<double>(B.y),
                                        static_cast<double>(B.x) - static_cast<double>(A.x));
    const Vec2 normal = Plain::Vec2Normalize(turned);
    nx = normal.x;
    ny = normal.y;
    // d is computed from the normal already rounded to float, the same one that later multiplies
    // the points.
    d = static_cast<float>(-(static_cast<double>(A.x) * static_cast<double>(nx)) -
                           static_cast<double>(A.y) * static_cast<double>(ny));
}

inline float EdgeLineDistance(Vec2 P, Vec2 A, Vec2 B) {
    float nx = 0;
    float ny = 0;
    float d = 0;
    Plain::EdgeLine(A, B, nx, ny, d);
    return static_cast<float>(static_cast<double>(nx) * static_cast<double>(P.x) +
                              static_cast<double>(ny) * static_cast<double>(P.y) +
                              static_cast<double>(d));
}

inline int32_t ClassifyRect(Vec2 A, Vec2 B, const OrientedRect& rect) {
    bool above = false;
    bool below = false;
    for (const Vec2& corner : rect.Corners) {
        const float t = Plain::EdgeLineDistance(corner, A, B);
        // A corner within the tolerance counts for neither side, so a rectangle that crosses the
        // line by no more than that is still classed as lying on one side.
        if (t > SideTolerance) {
            above = true;
        }
        if (t < -SideTolerance) {
            below = true;
        }
    }
    if (above && below) {
        return 0;
    }
    if (above) {
        return 1;
    }
    // Besides a rectangle wholly below, this covers one whose corners are all within the
    // tolerance, or all at NaN distances. OrientedRectsCollide depends on that choice for
    // degenerate edges.
    return -1;
}

inline bool OrientedRectsCollide(const OrientedRect& first, const OrientedRect& second) {
    bool result = true;
    for (const OrientedRect* owner : {&first, &second}) {
        for (int i = 0; i < 4; ++i) {
            const Vec2 A = owner->Corners[i];
            const Vec2 B = owner->Corners[(i + 1) % 4];
            const int32_t a = Plain::ClassifyRect(A, B, first);
            const int32_t b = Plain::ClassifyRect(A, B, second);
            // The product is negative only when one rectangle is above the line and the other
            // below, which makes the edge a separating line. An edge of no length classes both as
            // -1, giving 1, so it cannot separate them. The loops run on after a separation
            // because nothing later sets result back to true.
            if (a * b < 0) {
                result = false;
            }
        }
    }
    return result;
}

inline void MakeOrientedRect(Vec2 centre, float angle, float width, float height,
                             OrientedRect& rect) {
    const double w = width;
    const double h = height;
    // For positive sizes the corners run so that the EdgeLine normal of each side points into the
    // rectangle. Halves are rounded to float here, before the turn, and the turned corner is
    // rounded again before the centre is added.
    const Vec2 unturned[4] = {Plain::Vec2Make(w / 2, h / 2), Plain::Vec2Make(-w / 2, h / 2),
                              Plain::Vec2Make(-w / 2, -h / 2), Plain::Vec2Make(w / 2, -h / 2)};
    const double c = DMath::Cosine(static_cast<double>(angle));
    const double s = DMath::Sine(static_cast<double>(angle));
    for (int k = 0; k < 4; ++k) {
        const double x = unturned[k].x;
        const double y = unturned[k].y;
        const Vec2 turned = Plain::Vec2Make(c * x - s * y, s * x + c * y);
        rect.Corners[k] = Plain::Vec2Add(turned, centre);
    }
}

// Spheres and oriented boxes.

inline bool SpheresCollide(const Sphere& first, const Sphere& second) {
    // The distance is already rounded to float when it meets the sum of the radii, which stays a
    // double.
    const float distance = Plain::Vec3Distance(first.Centre, second.Centre);
    const double sum = static_cast<double>(first.Radius) + static_cast<double>(second.Radius);
    return static_cast<double>(distance) < sum;
}

inline float PlaneDistance(Vec3 point, const Plane& plane) {
    // The dot product arrives rounded to float, then D is added in double and the total is rounded
    // once more.
    return static_cast<float>(static_cast<double>(Plain::Vec3Dot(point, plane.Normal)) +
                              static_cast<double>(plane.D));
}

// Follows the rules of ClassifyRect: 0 for a box with corners on both sides beyond the tolerance,
// 1 for front only, and -1 for everything else, including a box lying within the tolerance.
inline int32_t ClassifyBox(const Plane& plane, const OrientedBox& box) {
    bool front = false;
    bool behind = false;
    for (const Vec3& corner : box.Corners) {
        const float t = Plain::PlaneDistance(corner, plane);
        if (t > SideTolerance) {
            front = true;
        }
        if (t < -SideTolerance) {
            behind = true;
        }
    }
    if (front && behind) {
        return 0;
    }
    if (front) {
        return 1;
    }
    return -1;
}

inline bool OrientedBoxesCollide(const OrientedBox& first, const OrientedBox& second) {
    bool result = true;
    for (const OrientedBox* owner : {&first, &second}) {
        for (const Plane& plane : owner->Planes) {
            const int32_t a = Plain::ClassifyBox(plane, first);
            const int32_t b = Plain::ClassifyBox(plane, second);
            // A result of true means that none of the twelve face planes has the boxes on opposite
            // sides.
            if (a * b < 0) {
                result = false;
            }
        }
    }
    return result;
}

// D is chosen so that PlaneDistance is zero at point, up to rounding. The normal is stored as
// given, so distances are true lengths only if it has unit length.
inline void MakePlane(Vec3 point, Vec3 normal, Plane& plane) {
    plane.Normal = normal;
    plane.D = -Plain::Vec3Dot(point, normal);
}

inline void MakeOrientedBox(Vec3 centre, Vec3 axis1, Vec3 axis2, float size1, float size2,
                            float size3, OrientedBox& box) {
    const Vec3 A = Plain::Vec3Normalize(axis1);
    const Vec3 B = Plain::Vec3Normalize(axis2);
    // G has unit length only if A and B are perpendicular; nothing here straightens them. Parallel
    // axes, or one too short to normalise, make G zero or nearly so and flatten the box.
    const Vec3 G = Plain::Vec3Cross(A, B);
    const float h1 = size1 / 2;
    const float h2 = size2 / 2;
    const float h3 = size3 / 2;
    const float m1 = (-size1) / 2;
    const float m2 = (-size2) / 2;
    const float m3 = (-size3) / 2;
    // Planes are stored in opposite pairs along A, B and G, the positive side first. For positive
    // sizes their normals point outwards.
    Plain::MakePlane(Plain::Vec3Add(centre, Plain::Vec3Scale(A, h1)), A, box.Planes[0]);
    Plain::MakePlane(Plain::Vec3Add(centre, Plain::Vec3Scale(A, m1)), Plain::Vec3Scale(A, -1),
                     box.Planes[1]);
    Plain::MakePlane(Plain::Vec3Add(centre, Plain::Vec3Scale(B, h2)), B, box.Planes[2]);
    Plain::MakePlane(Plain::Vec3Add(centre, Plain::Vec3Scale(B, m2)), Plain::Vec3Scale(B, -1),
                     box.Planes[3]);
    Plain::MakePlane(Plain::Vec3Add(centre, Plain::Vec3Scale(G, h3)), G, box.Planes[4]);
    Plain::MakePlane(Plain::Vec3Add(centre, Plain::Vec3Scale(G, m3)), Plain::Vec3Scale(G, -1),
                     box.Planes[5]);
    for (int k = 0; k < 8; ++k) {
        // Each bit of k picks a side along one axis, with a clear bit for the positive half.
        // Corner 5, binary 101, lies at -A, +B and -G.
        const float a = (k & 1) == 0 ? h1 : m1;
        const float b = (k & 2) == 0 ? h2 : m2;
        const float g = (k & 4) == 0 ? h3 : m3;
        // Each sum is rounded to float, so the grouping, centre with A and then B with G, is part
        // of the result; adding the terms one after another could change the last bits.
        box.Corners[k] =
            Plain::Vec3Add(Plain::Vec3Add(centre, Plain::Vec3Scale(A, a)),
                           Plain::Vec3Add(Plain::Vec3Scale(B, b), Plain::Vec3Scale(G, g)));
    }
}

// The order of the steps: which predicate each test evaluates when, and what it finds, from the
// order as it is written down and the plain forms above.

// One interval test of AxisRectsCollide: on which axis, which test, and whether it held.
struct IntervalTry {
    Col2D::Axis Along;
    DMath::IntervalTest Test;
    bool Holds;
};

// The tests of IntervalsOverlap on one axis, as it makes them: the first interval's lower end
// strictly inside the second, its upper end, the second's lower end inside the first, its
// upper end, until one holds; then, when none did, the identical-extents rule. Whether the
// extents overlap.
inline bool IntervalTries(Col2D::Axis axis, float min1, float max1, float min2, float max2,
                          std::vector<IntervalTry>& tries) {
    using DMath::IntervalTest;
    const struct {
        IntervalTest test;
        float end;
        float low;
        float high;
    } ends[] = {{IntervalTest::Min1InSecond, min1, min2, max2},
                {IntervalTest::Max1InSecond, max1, min2, max2},
                {IntervalTest::Min2InFirst, min2, min1, max1},
                {IntervalTest::Max2InFirst, max2, min1, max1}};
    for (const auto& end : ends) {
        const bool inside = Plain::InOpenRange(end.end, end.low, end.high);
        tries.push_back({axis, end.test, inside});
        if (inside) {
            return true;
        }
    }
    const bool identical = min1 == min2 && max1 == max2 && min1 < max1;
    tries.push_back({axis, IntervalTest::Identical, identical});
    return identical;
}

// AxisRectsCollide's tests: those on x, then, when the x extents overlap, those on y.
inline std::vector<IntervalTry> AxisRectsTries(const AxisRect& a, const AxisRect& b) {
    std::vector<IntervalTry> tries;
    if (IntervalTries(Col2D::Axis::X, a.Min.x, a.Max.x, b.Min.x, b.Max.x, tries)) {
        IntervalTries(Col2D::Axis::Y, a.Min.y, a.Max.y, b.Min.y, b.Max.y, tries);
    }
    return tries;
}

// One edge line or face plane tried: whose, which, and whether it separates the pair.
struct SeparatingTry {
    DMath::Whose Owner;
    int32_t Index;
    bool Holds;
};

// The edge of owner that OrientedRectsCollide tries first against other. Of owner's two edge
// directions, edges 0 and 1, the one whose turned direction (B - A turned a quarter turn) makes
// the smaller angle with the step between the centres, by the squared cosines cross-multiplied;
// of the two edges along it, the one facing other: the edge (0 or 1) when the turned direction
// points outward and other lies along it, or inward and other lies against it; else the edge
// opposite (2 or 3). All in 32-bit floats, twice the step: each centre is the sum of corners 0
// and 2.
inline int32_t FacingEdge(const OrientedRect& owner, const OrientedRect& other) {
    const Vec2* c = owner.Corners;
    const Vec2* o = other.Corners;
    const float stepX = (o[0].x + o[2].x) - (c[0].x + c[2].x);
    const float stepY = (o[0].y + o[2].y) - (c[0].y + c[2].y);
    const float turned0X = c[0].y - c[1].y;
    const float turned0Y = c[1].x - c[0].x;
    const float turned1X = c[1].y - c[2].y;
    const float turned1Y = c[2].x - c[1].x;
    const float along0 = turned0X * stepX + turned0Y * stepY;
    const float along1 = turned1X * stepX + turned1Y * stepY;
    const float length0 = turned0X * turned0X + turned0Y * turned0Y;
    const float length1 = turned1X * turned1X + turned1Y * turned1Y;
    int32_t edge = 1;
    float along = along1;
    if (along0 * along0 * length1 > along1 * along1 * length0) {
        edge = 0;
        along = along0;
    }
    // Edge 0's turned direction points into the rectangle when it points from corner 1 towards
    // corner 2; edge 1's does exactly when edge 0's does.
    const bool inward = turned0X * (c[2].x - c[1].x) + turned0Y * (c[2].y - c[1].y) > 0;
    const bool otherAlong = !(along < 0);
    if (otherAlong != inward) {
        return edge;
    }
    return edge + 2;
}

// The edge lines OrientedRectsCollide tries, in its order, until one separates the rectangles:
// the first's edge facing the second, the second's facing the first, then edge 0 of the first,
// edge 0 of the second, edge 1 of the first and so on, each facing edge skipped where it comes
// again. A line separates when the two side codes' product is negative.
inline std::vector<SeparatingTry> OrientedRectsTries(const OrientedRect& first,
                                                     const OrientedRect& second) {
    const int32_t facing[2] = {Plain::FacingEdge(first, second), Plain::FacingEdge(second, first)};
    std::vector<SeparatingTry> order = {{DMath::Whose::First, facing[0], false},
                                        {DMath::Whose::Second, facing[1], false}};
    for (int32_t edge = 0; edge < 4; ++edge) {
        for (const int32_t owner : {0, 1}) {
            if (edge != facing[owner]) {
                order.push_back({static_cast<DMath::Whose>(owner), edge, false});
            }
        }
    }
    std::vector<SeparatingTry> tries;
    for (SeparatingTry line : order) {
        const OrientedRect& owner = line.Owner == DMath::Whose::First ? first : second;
        const Vec2 A = owner.Corners[line.Index];
        const Vec2 B = owner.Corners[(line.Index + 1) % 4];
        line.Holds = Plain::ClassifyRect(A, B, first) * Plain::ClassifyRect(A, B, second) < 0;
        tries.push_back(line);
        if (line.Holds) {
            break;
        }
    }
    return tries;
}

// The face plane of owner that OrientedBoxesCollide tries first against other: the one with
// twice other's centre (the sum of its opposite corners 0 and 7) farthest in front, each plane
// taking twice its offset; the first of equals, and plane 0 when the distances are not numbers.
// All in 32-bit floats.
inline int32_t FacingPlane(const OrientedBox& owner, const OrientedBox& other) {
    const float x = other.Corners[0].x + other.Corners[7].x;
    const float y = other.Corners[0].y + other.Corners[7].y;
    const float z = other.Corners[0].z + other.Corners[7].z;
    int32_t facing = 0;
    float farthest = 0;
    for (int32_t k = 0; k < 6; ++k) {
        const Plane& plane = owner.Planes[k];
        const float twice = 2 * plane.D;
        const float ahead = plane.Normal.x * x + plane.Normal.y * y + plane.Normal.z * z + twice;
        if (k == 0 || ahead > farthest) {
            facing = k;
            farthest = ahead;
        }
    }
    return facing;
}

// The face planes OrientedBoxesCollide tries, in its order, until one separates the boxes: the
// first's plane facing the second, the second's facing the first, then plane 0 of the first,
// plane 0 of the second and so on, each facing plane skipped where it comes again.
inline std::vector<SeparatingTry> OrientedBoxesTries(const OrientedBox& first,
                                                     const OrientedBox& second) {
    const int32_t facing[2] = {Plain::FacingPlane(first, second),
                               Plain::FacingPlane(second, first)};
    std::vector<SeparatingTry> order = {{DMath::Whose::First, facing[0], false},
                                        {DMath::Whose::Second, facing[1], false}};
    for (int32_t k = 0; k < 6; ++k) {
        for (const int32_t owner : {0, 1}) {
            if (k != facing[owner]) {
                order.push_back({static_cast<DMath::Whose>(owner), k, false});
            }
        }
    }
    std::vector<SeparatingTry> tries;
    for (SeparatingTry plane : order) {
        const OrientedBox& owner = plane.Owner == DMath::Whose::First ? first : second;
        const Plane& face = owner.Planes[plane.Index];
        plane.Holds = Plain::ClassifyBox(face, first) * Plain::ClassifyBox(face, second) < 0;
        tries.push_back(plane);
        if (plane.Holds) {
            break;
        }
    }
    return tries;
}

} // namespace Plain
