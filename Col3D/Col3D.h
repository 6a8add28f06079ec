// Spatial collision: spheres and oriented boxes.
//
// Overlap is strict: shapes that only touch never collide. Every test is symmetric. Beside each
// test an Explain function gives its reasoning as a plain record of fixed size, for pages that
// show it; slower than the test, and the same answer.
#pragma once

#include "DMath/DMath.h"

#include <cstdint>

namespace Col3D {

using DMath::Vec3;

struct Sphere {
    Vec3 Centre;
    float Radius; // not negative
};

// Whether the spheres overlap: their centres lie closer than the sum of their radii.
bool SpheresCollide(const Sphere& first, const Sphere& second);

// The two figures that SpheresCollide compares, and its answer.
struct SpheresExplanation {
    float Distance;   // Vec3Distance of the centres, a 32-bit float
    double RadiusSum; // the sum of the radii, in double precision: never rounded to 32 bits
    bool Collide;     // Distance < RadiusSum, the answer of SpheresCollide
};
// Why SpheresCollide(first, second) answers as it does.
SpheresExplanation ExplainSpheresCollide(const Sphere& first, const Sphere& second);

// The points p with Vec3Dot(Normal, p) + D = 0; in front is where Normal points.
struct Plane {
    Vec3 Normal;
    float D;
};

// Corner k has the signs (+/-, +/-, +/-) of bits 0, 1 and 2 of k clear/set along the box's
// axes A, B and G = A x B. Planes 0 to 5 face +A, -A, +B, -B, +G, -G, normals pointing out.
struct OrientedBox {
    Vec3 Corners[8];
    Plane Planes[6];
};

// The signed distance of point from plane: Vec3Dot(point, Normal) + D.
float PlaneDistance(Vec3 point, const Plane& plane);
// On which side of plane box lies: +1 in front, 0 across, -1 neither.
// A corner counts only when it lies more than 0.0001 from the plane.
int32_t ClassifyBox(const Plane& plane, const OrientedBox& box);
// Whether the boxes overlap: no face plane of either has one box in front and the other not.
// Boxes that only an edge-against-edge direction would separate are reported as overlapping.
bool OrientedBoxesCollide(const OrientedBox& first, const OrientedBox& second);

// One face plane of OrientedBoxesCollide and the sides of the two boxes against it.
struct FacePlaneSides {
    Vec3 Normal;        // the plane's Normal, as its box holds it
    float D;            // the plane's D
    int32_t FirstSide;  // ClassifyBox of the first box against the plane
    int32_t SecondSide; // ClassifyBox of the second
    bool Separates;     // the codes' product is negative: one +1, the other -1
};
// Every face plane of the face-plane test in the order that defines it, and its answer. (The
// test itself tries the likeliest plane first and stops at one that separates: the same answer.)
struct OrientedBoxesExplanation {
    // Planes[k]: plane k of the first box for k = 0 to 5, plane k - 6 of the second for
    // k = 6 to 11.
    FacePlaneSides Planes[12];
    int32_t FirstSeparating; // the index in Planes of the first plane that separates, or -1
    bool Collide;            // no plane separates, the answer of OrientedBoxesCollide
};
// Why OrientedBoxesCollide(first, second) answers as it does.
OrientedBoxesExplanation ExplainOrientedBoxesCollide(const OrientedBox& first,
                                                     const OrientedBox& second);

// The plane through point with the given normal, kept as it is (not normalised).
void MakePlane(Vec3 point, Vec3 normal, Plane& plane);
// The box about centre with edge lengths size1 along axis1, size2 along axis2 and size3 along
// their cross product. The axes are normalised but not made perpendicular.
void MakeOrientedBox(Vec3 centre, Vec3 axis1, Vec3 axis2, float size1, float size2, float size3,
                     OrientedBox& box);

} // namespace Col3D
