// Planar collision: circles, axis-aligned rectangles and oriented rectangles.
//
// Overlap is strict: shapes that only touch never collide. Every test is symmetric. Each is
// written once over a listener (DMath.h); beside it an Explain function records its steps for
// the pages that walk through it: each predicate in the test's order, with the figures it
// compared and the line of this file (or DMath's) that evaluates it, in a plain record of fixed
// size. Slower than the test, and the same answer.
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

// The one comparison of CirclesCollide.
struct CirclesStep {
    double Distance;  // Vec2Distance of the centres
    double RadiusSum; // the sum of the radii, in double precision: never rounded to 32 bits
    bool Holds;       // Distance < RadiusSum: they overlap
    bool Touching;    // Distance == RadiusSum: the rims meet, which counts as apart
    int32_t Line;     // the line of Col2D/Col2D.cpp that compares them
};
// The steps of CirclesCollide: the one comparison, which decides.
struct CirclesExplanation {
    int32_t Count; // 1
    CirclesStep Steps[1];
    bool Collide; // the answer of CirclesCollide: Steps[0].Holds
};
// How CirclesCollide(c1, c2) comes to its answer.
CirclesExplanation ExplainCirclesCollide(const Circle& c1, const Circle& c2);

// Min is the corner with the smaller x and y, Max the one with the larger.
struct AxisRect {
    Vec2 Min;
    Vec2 Max;
};

// Whether the rectangles overlap on both axes.
bool AxisRectsCollide(const AxisRect& a, const AxisRect& b);

// The extents of two rectangles on one axis: [Min1, Max1] of the first, [Min2, Max2] of the
// second.
struct AxisExtents {
    float Min1;
    float Max1;
    float Min2;
    float Max2;
};
enum class Axis : int32_t { X, Y };
// One test that IntervalsOverlap makes of the extents on an axis.
struct IntervalStep {
    Axis Along;               // the axis: x first, then y, only when the x extents overlap
    DMath::IntervalTest Test; // which end strictly inside which extent, or the identical rule
    bool Holds;               // the test succeeds: the extents overlap, and the axis is done
    // The end meets an end of the other extent, which InOpenRange does not count as inside (for
    // the identical rule: both extents are the same point).
    bool Touching;
    int32_t Line;     // the line of DMath/DMath.h that makes the test
    int32_t AxisLine; // the line of Col2D/Col2D.cpp that tests the axis
};
constexpr int32_t MostIntervalSteps = 10;
// The steps of AxisRectsCollide: the tests on x until one holds or all five fail, then those on
// y. The answer is true when the last step holds on y.
struct AxisRectsExplanation {
    AxisExtents X;
    AxisExtents Y; // here whether or not the test reads them
    int32_t Count;
    IntervalStep Steps[MostIntervalSteps];
    bool Collide; // the answer of AxisRectsCollide
};
// How AxisRectsCollide(a, b) comes to its answer.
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

// One edge line that OrientedRectsCollide tries, and how the two rectangles lie against it.
struct EdgeLineStep {
    DMath::Whose Owner;      // whose edge: the first rectangle's or the second's
    int32_t Edge;            // which, 0 to 3: from corner Edge to corner (Edge + 1) mod 4
    Vec2 Normal;             // nx and ny of EdgeLine
    float D;                 // d of EdgeLine
    float FirstDistances[4]; // EdgeLineDistance of each corner of the first rectangle
    float SecondDistances[4];
    int32_t FirstSide; // ClassifyRect of the first rectangle against the line
    int32_t SecondSide;
    bool Holds; // the line separates them: the codes' product is negative, one +1, the other -1
    // It separates them with a corner of each within 0.0001 of it, which the codes do not count:
    // they touch along it, and touching counts as apart.
    bool Touching;
    int32_t Line; // the line of Col2D/Col2D.cpp that tries it
};
constexpr int32_t EdgeLineCount = 8;
// The steps of OrientedRectsCollide: the edge line of the first rectangle that faces the second,
// that of the second facing the first, then the others, edge 0 of each, edge 1 of each and so
// on, until one separates them. The answer is true when none does: then it tried all eight.
struct OrientedRectsExplanation {
    int32_t Count;
    EdgeLineStep Steps[EdgeLineCount];
    bool Collide; // the answer of OrientedRectsCollide
};
// How OrientedRectsCollide(first, second) comes to its answer.
OrientedRectsExplanation ExplainOrientedRectsCollide(const OrientedRect& first,
                                                     const OrientedRect& second);

// The width by height rectangle about centre, turned by angle radians; it lies on the positive
// side of each of its own edge lines.
void MakeOrientedRect(Vec2 centre, float angle, float width, float height, OrientedRect& rect);

} // namespace Col2D
