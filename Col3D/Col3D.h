// Spatial collision: spheres and oriented boxes.
//
// Overlap is strict: shapes that only touch never collide. Every test is symmetric. Each is
// written once over a listener (DMath.h); beside it an Explain function records its steps for
// the pages that walk through it: each predicate in the test's order, with the figures it
// compared and the line of this file that evaluates it, in a plain record of fixed size. Slower
// than the test, and the same answer.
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

// The one comparison of SpheresCollide.
struct SpheresStep {
    float Distance;   // Vec3Distance of the centres, a 32-bit float
    double RadiusSum; // the sum of the radii, in double precision: never rounded to 32 bits
    bool Holds;       // Distance < RadiusSum: they overlap
    bool Touching;    // Distance == RadiusSum: the surfaces meet, which counts as apart
    int32_t Line;     // the line of Col3D/Col3D.cpp that compares them
};
// The steps of SpheresCollide: the one comparison, which decides.
struct SpheresExplanation {
    int32_t Count; // 1
    SpheresStep Steps[1];
    bool Collide; // the answer of SpheresCollide: Steps[0].Holds
};
// How SpheresCollide(first, second) comes to its answer.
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

// One face plane that OrientedBoxesCollide tries, and how the two boxes lie against it.
struct FacePlaneStep {
    DMath::Whose Owner;      // whose face: the first box's or the second's
    int32_t Plane;           // which, 0 to 5, in the order of Planes
    Vec3 Normal;             // the plane's Normal, as its box holds it
    float D;                 // the plane's D
    float FirstDistances[8]; // PlaneDistance of each corner of the first box
    float SecondDistances[8];
    int32_t FirstSide; // ClassifyBox of the first box against the plane
    int32_t SecondSide;
    bool Holds; // the plane separates them: the codes' product is negative, one +1, the other -1
    // It separates them with a corner of each within 0.0001 of it, which the codes do not count:
    // they touch across it, and touching counts as apart.
    bool Touching;
    int32_t Line; // the line of Col3D/Col3D.cpp that tries it
};
constexpr int32_t FacePlaneCount = 12;
// The steps of OrientedBoxesCollide: the face plane of the first box that faces the second, that
// of the second facing the first, then the others, plane 0 of each, plane 1 of each and so on,
// until one separates them. The answer is true when none does: then it tried all twelve.
struct OrientedBoxesExplanation {
    int32_t Count;
    FacePlaneStep Steps[FacePlaneCount];
    bool Collide; // the answer of OrientedBoxesCollide
};
// How OrientedBoxesCollide(first, second) comes to its answer.
OrientedBoxesExplanation ExplainOrientedBoxesCollide(const OrientedBox& first,
                                                     const OrientedBox& second);

// The plane through point with the given normal, kept as it is (not normalised).
void MakePlane(Vec3 point, Vec3 normal, Plane& plane);
// The box about centre with edge lengths size1 along axis1, size2 along axis2 and size3 along
// their cross product. The axes are normalised but not made perpendicular.
void MakeOrientedBox(Vec3 centre, Vec3 axis1, Vec3 axis2, float size1, float size2, float size3,
                     OrientedBox& box);

} // namespace Col3D
