// Pairs made to show a test beside the exact answer, a few for each program, as a page can offer
// them: what each is, the shapes as the program builds them, and what the test and the exact
// answer say of it. The tests hold every case to its stated answers.
#pragma once

#include "Exactness/Exactness.h"

#include <span>

namespace Exactness {

// What a case's shapes come to: the test's answer, the exact one, and why they differ.
struct Verdicts {
    bool TestCollide;
    bool ExactCollide;
    Cause Why;
};

struct AxisRectCase {
    const char* Name;
    Col2D::AxisRect First;
    Col2D::AxisRect Second;
    Verdicts Expected;
};

struct CircleCase {
    const char* Name;
    Col2D::Circle First;
    Col2D::Circle Second;
    Verdicts Expected;
};

// An oriented rectangle as Tiltclash builds it (MakeOrientedRect).
struct TiltedRect {
    DMath::Vec2 Centre;
    float Angle;
    float Width;
    float Height;
};

struct OrientedRectCase {
    const char* Name;
    TiltedRect First;
    TiltedRect Second;
    Verdicts Expected;
};

struct SphereCase {
    const char* Name;
    Col3D::Sphere First;
    Col3D::Sphere Second;
    Verdicts Expected;
};

// A box as Crateclash builds it (MakeOrientedBox): centre, two axes, the three edge lengths.
struct Crate {
    DMath::Vec3 Centre;
    DMath::Vec3 Axis1;
    DMath::Vec3 Axis2;
    float Sizes[3];
};

struct OrientedBoxCase {
    const char* Name;
    Crate First;
    Crate Second;
    Verdicts Expected;
};

std::span<const AxisRectCase> AxisRectCases();
std::span<const CircleCase> CircleCases();
std::span<const OrientedRectCase> OrientedRectCases();
std::span<const SphereCase> SphereCases();
std::span<const OrientedBoxCase> OrientedBoxCases();

// The shapes of a case, built as the programs build them.
Col2D::OrientedRect Built(const TiltedRect& rect);
Col3D::OrientedBox Built(const Crate& crate);

// Two boxes seen edge-on to the plane of a deciding direction, so that the plane shows as a
// line: the line of sight lies in the plane (along the first box's edge, for a direction across
// an edge of each), Across is the direction's normal and Up, square to both, points as far up
// (world y) as it can.
struct EdgeOnView {
    double Across[3];
    double Up[3];
    double PlaneAcross;     // where the plane lies along Across
    float Corners[2][8][2]; // each box's corners as (along Across, along Up)
};
EdgeOnView ViewEdgeOn(const Col3D::OrientedBox& first, const Col3D::OrientedBox& second,
                      const Direction& deciding);

} // namespace Exactness
