// How deep two shapes overlap, worked out in extended precision from their stored corners, to
// say where a peer and our test part ways.
#pragma once

#include "Col2D/Col2D.h"
#include "Col3D/Col3D.h"

namespace Exact {

// Depth of overlap: positive when the shapes overlap by that much, negative when they lie that
// far apart, 0 when they touch.
long double CircleDepth(const Col2D::Circle& a, const Col2D::Circle& b);
long double SphereDepth(const Col3D::Sphere& a, const Col3D::Sphere& b);
long double AxisRectDepth(const Col2D::AxisRect& a, const Col2D::AxisRect& b);
// Over the eight edge normals, which separate convex quadrilaterals exactly.
long double OrientedRectDepth(const Col2D::OrientedRect& a, const Col2D::OrientedRect& b);

struct BoxDepths {
    long double Faces; // over the six face normals alone
    long double All;   // over the face normals and the nine edge-against-edge directions
};
BoxDepths OrientedBoxDepth(const Col3D::OrientedBox& a, const Col3D::OrientedBox& b);

// Where a pair lies, for the tables.
enum class Place {
    Apart,             // farther apart than 0.0001
    BarelyApart,       // apart or touching, within 0.0001
    BarelyOverlapping, // overlapping by at most 0.0001
    RoundingOverlap,   // overlapping by 0.0001 to 0.0002, within the corners' rounding
    Overlapping,       // overlapping by more than 0.0002
    EdgeAgainstEdge,   // apart, but only along an edge-against-edge direction
};
constexpr int PlaceCount = 6;
Place PlaceOf(long double depth);
Place PlaceOf(const BoxDepths& depths);
const char* PlaceName(Place place);

} // namespace Exact
