// The exact answer beside each collision test: whether two shapes, taken exactly as their 32-bit
// floats are stored, overlap; where the test says otherwise, why; and the direction that
// decides the exact answer, for a page to draw.
//
// Overlap is strict, as in the tests: two shapes are apart when some line (in space, plane) has
// them on its two closed sides, so shapes that touch are apart. Each answer is worked out in
// doubles with an error bound, and every sign the bound leaves open is settled exactly with
// error-free expansions (Exactness/Expansion.h). No GMP: this runs in the browser on every pair
// of a frame. The tests hold every answer to a reference in rational arithmetic.
#pragma once

#include "Col2D/Col2D.h"
#include "Col3D/Col3D.h"

#include <cstdint>
#include <span>

namespace Exactness {

// Why the test's answer differs from the exact one. Each names the one step of the test that,
// done exactly, would have given the exact answer.
enum class Cause : int32_t {
    None = 0,              // the test gives the exact answer
    ToleranceBand = 1,     // a corner within 0.0001 of an edge line or face plane decided it
    DistanceRounding = 2,  // a distance, rounded: the circles' double root, the spheres' 32-bit
                           // length, a corner's 32-bit distance from an edge line or face plane
    RadiusSumRounding = 3, // the sum of two radii, rounded to a double
    LineRounding = 4,      // the edge line as the test forms it: its normal and offset rounded to
                           // 32 bits, and no normal at all for an edge shorter than 0.0001
    PlaneRounding = 5,     // a box's stored face plane, rounded apart from its stored corners
    EdgeAgainstEdge = 6,   // only a direction across an edge of each box separates the boxes
    NotQuiteTheShape = 7,  // the stored corners, rounded, are not quite a rectangle or a box, and
                           // only a side of their hull separates the shapes
    Several = 8,           // more than one of the above at once (Comparison::Steps names them)
};
constexpr int32_t CauseCount = 9;

// The cause in a few words, for tables and pages.
const char* CauseName(Cause cause);

// What the exact answer's deciding direction is made of.
enum class Along : int32_t {
    Centres = 0,    // the line of the two centres (circles, spheres)
    Axis = 1,       // axis Index of the plane: 0 for x, 1 for y (axis-aligned rectangles)
    FirstSide = 2,  // the normal of edge Index of the first rectangle, or of the first box's
                    // faces across its axis Index (0 for A, 1 for B, 2 for G)
    SecondSide = 3, // the same of the second shape
    EdgeCross = 4,  // edge axis Index of the first box across edge axis Other of the second
    Hull = 5,       // a side of the hull of the two shapes' difference (NotQuiteTheShape)
};

// The direction along which the two shapes are farthest apart or, when they overlap, overlap
// least: the exact answer's reason. In the plane, z is 0.
struct Direction {
    Along Kind;
    int32_t Index;
    int32_t Other;
    double Normal[3]; // unit, from the first shape towards the second
    double Offset;    // the line or plane Normal . p = Offset, halfway across the gap or overlap
    double Margin;    // the gap between the shapes' shadows along Normal: positive when apart,
                      // 0 when they touch, negative (the depth) when they overlap
};

// One pair, the test's answer against the exact one.
struct Comparison {
    bool TestCollide;  // the collision test's answer
    bool ExactCollide; // the exact answer
    bool Certain;      // false only if the exact arithmetic ran out of room (never seen here)
    Cause Why;         // None exactly when the answers agree
    uint32_t Steps;    // bit 1 << Cause for each step whose exact form changes the answer
    Direction Deciding;
};

// The comparison from a chain of answers: the test's own (answers[0]), then the answer with each
// step of the test in turn done exactly, causes[k] naming the step that answers[k + 1] redoes,
// up to the exact answer (the last). The cause is that of the one step that changes the answer;
// a change at a step whose cause is None is left unexplained (Why is None, the answers differ).
Comparison Judge(std::span<const bool> answers, std::span<const Cause> causes,
                 const Direction& deciding, bool certain);

// Each test against the exact answer, for one pair.
Comparison CompareCircles(const Col2D::Circle& first, const Col2D::Circle& second);
Comparison CompareAxisRects(const Col2D::AxisRect& first, const Col2D::AxisRect& second);
Comparison CompareOrientedRects(const Col2D::OrientedRect& first,
                                const Col2D::OrientedRect& second);
Comparison CompareSpheres(const Col3D::Sphere& first, const Col3D::Sphere& second);
Comparison CompareOrientedBoxes(const Col3D::OrientedBox& first, const Col3D::OrientedBox& second);

} // namespace Exactness
