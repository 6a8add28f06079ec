// Planar collision: circles, axis-aligned rectangles and oriented rectangles.
//
// Overlap is strict: shapes that only touch never collide. Every test is symmetric. Beside each
// test an Explain function gives its reasoning as a plain record of fixed size, for pages that
// show it; slower than the test, and the same answer.
#pragma once

#include "DMath/DMath.h"

#include <cstdint>

namespace Col2D {

using DMath::Vec2;

struct Circle {
    Vec2 Centre;
    float Radius; // not negative
};

// Whether the circles overlap: their centres lie closer than the sum of their radii.
bool CirclesCollide(const Circle& c1, const Circle& c2);

// The two figures that CirclesCollide compares, and its answer.
struct CirclesExplanation {
    double Distance;  // Vec2Distance of the centres
    double RadiusSum; // the sum of the radii, in double precision: never rounded to 32 bits
    bool Collide;     // Distance < RadiusSum, the answer of CirclesCollide
};
// Why CirclesCollide(c1, c2) answers as it does.
CirclesExplanation ExplainCirclesCollide(const Circle& c1, const Circle& c2);

// Min is the corner with the smaller x and y, Max the one with the larger.
struct AxisRect {
    Vec2 Min;
    Vec2 Max;
};

// Whether the rectangles overlap on both axes.
bool AxisRectsCollide(const AxisRect& a, const AxisRect& b);

// The extents of two rectangles on one axis, [Min1, Max1] of the first and [Min2, Max2] of the
// second, and whether they overlap.
struct AxisExtents {
    float Min1;
    float Max1;
    float Min2;
    float Max2;
    bool Overlap; // IntervalsOverlap of the two: strict, and identical extents of length overlap
};
// What AxisRectsCollide finds on each axis, and its answer. The test looks at the y extents only
// when the x extents overlap; Y holds them either way.
struct AxisRectsExplanation {
    AxisExtents X;
    AxisExtents Y;
    bool YTested; // whether the test compares the y extents: exactly when X overlaps
    bool Collide; // X.Overlap and Y.Overlap, the answer of AxisRectsCollide
};
// Why AxisRectsCollide(a, b) answers as it does.
AxisRectsExplanation ExplainAxisRectsCollide(const AxisRect& a, const AxisRect& b);

// Edge i runs from corner i to corner (i + 1) mod 4; the outline must be convex.
struct OrientedRect {
    Vec2 Corners[4];
};

// The line through A and B: unit normal (nx, ny), B - A turned a quarter turn, and offset d,
// so that A lies on it. An edge shorter than 0.0001 gets the normal (0, 0) and d = 0.
void EdgeLine(Vec2 A, Vec2 B, float& nx, float& ny, float& d);
// The signed distance of P from the edge line through A and B, positive along the normal.
float EdgeLineDistance(Vec2 P, Vec2 A, Vec2 B);
// On which side of the edge line through A and B rect lies: +1 positive, 0 across, -1 neither.
// A corner counts only when it lies more than 0.0001 from the line.
int32_t ClassifyRect(Vec2 A, Vec2 B, const OrientedRect& rect);
// Whether the rectangles overlap: no edge line of either has them on opposite sides.
bool OrientedRectsCollide(const OrientedRect& first, const OrientedRect& second);

// One edge line of OrientedRectsCollide and the sides of the two rectangles against it.
struct EdgeLineSides {
    Vec2 Normal;        // nx and ny of EdgeLine
    float D;            // d of EdgeLine
    int32_t FirstSide;  // ClassifyRect of the first rectangle against the line
    int32_t SecondSide; // ClassifyRect of the second
    bool Separates;     // the codes' product is negative: one +1, the other -1
};
// Every edge line of the edge-line test in the order that defines it, and its answer. (The test
// itself tries the likeliest line first and stops at one that separates: the same answer.)
struct OrientedRectsExplanation {
    // Edges[k]: edge k of the first rectangle for k = 0 to 3, edge k - 4 of the second for
    // k = 4 to 7.
    EdgeLineSides Edges[8];
    int32_t FirstSeparating; // the index in Edges of the first line that separates, or -1
    bool Collide;            // no line separates, the answer of OrientedRectsCollide
};
// Why OrientedRectsCollide(first, second) answers as it does.
OrientedRectsExplanation ExplainOrientedRectsCollide(const OrientedRect& first,
                                                     const OrientedRect& second);

// The width by height rectangle about centre, turned by angle radians; it lies on the positive
// side of each of its own edge lines.
void MakeOrientedRect(Vec2 centre, float angle, float width, float height, OrientedRect& rect);

} // namespace Col2D
