// Planar collision: circles, axis-aligned rectangles and oriented rectangles.
//
// Overlap is strict: shapes that only touch never collide. Every test is symmetric.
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

// Min is the corner with the smaller x and y, Max the one with the larger.
struct AxisRect {
    Vec2 Min;
    Vec2 Max;
};

// Whether the rectangles overlap on both axes.
bool AxisRectsCollide(const AxisRect& a, const AxisRect& b);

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

// The width by height rectangle about centre, turned by angle radians; it lies on the positive
// side of each of its own edge lines.
void MakeOrientedRect(Vec2 centre, float angle, float width, float height, OrientedRect& rect);

} // namespace Col2D
