/*
 * Turns the seeded pairs' shapes into each library's own box form and asks that library whether
 * two of them overlap. Converting and testing are separate calls, so a caller can convert a shape
 * once and test it many times. Each test reduces the library's answer to a bool and keeps no state
 * between calls.
 */
#include "bench/Peers.h"

namespace Peers {

Box2DBox ToBox2D(const Pairs::TiltRect& rect) {
    Box2DBox box;
    // SetAsBox takes half extents, so a 4 by 2 rectangle passes 2 and 1.
    box.Shape.SetAsBox(rect.Width / 2, rect.Height / 2);
    box.Shape.m_radius = 0; // SetAsBox leaves the polygon skin, which would widen every box
    box.Transform.Set(b2Vec2(rect.Centre.x, rect.Centre.y), rect.Angle);
    return box;
}

bool Box2DTestOverlap(const Box2DBox& a, const Box2DBox& b) {
    return b2TestOverlap(&a.Shape, 0, &b.Shape, 0, a.Transform, b.Transform);
}

bool Box2DCollidePolygons(const Box2DBox& a, const Box2DBox& b) {
    // b2CollidePolygons sets pointCount to 0 before it looks for contacts, so the manifold needs
    // no initial value.
    b2Manifold manifold;
    b2CollidePolygons(&manifold, &a.Shape, a.Transform, &b.Shape, b.Transform);
    return manifold.pointCount > 0;
}

fcl::OBB<double> ToFcl(const Pairs::Crate& crate) {
    fcl::OBB<double> obb;
    for (int k = 0; k < 3; ++k) {
        obb.axis.col(k) << crate.Axes[k].x, crate.Axes[k].y, crate.Axes[k].z;
        // FCL's extents are half lengths, as Half is; ODE's sides are full ones, hence the factor
        // of 2 in ToOde.
        obb.extent[k] = crate.Half[k];
    }
    obb.To << crate.Centre.x, crate.Centre.y, crate.Centre.z;
    return obb;
}

bool FclOverlap(const fcl::OBB<double>& a, const fcl::OBB<double>& b) {
    return a.overlap(b);
}

OdeBox ToOde(const Pairs::Crate& crate) {
    OdeBox box{};
    box.Centre[0] = crate.Centre.x;
    box.Centre[1] = crate.Centre.y;
    box.Centre[2] = crate.Centre.z;
    for (int k = 0; k < 3; ++k) {
        // Rows of four, the fourth unused; column k is the box's axis k.
        box.Rotation[0 * 4 + k] = crate.Axes[k].x;
        box.Rotation[1 * 4 + k] = crate.Axes[k].y;
        box.Rotation[2 * 4 + k] = crate.Axes[k].z;
        box.Sides[k] = 2.0 * crate.Half[k];
    }
    return box;
}

bool OdeBoxTouchesBox(const OdeBox& a, const OdeBox& b) {
    return dBoxTouchesBox(a.Centre, a.Rotation, a.Sides, b.Centre, b.Rotation, b.Sides) != 0;
}

bool PlainCircles(const Col2D::Circle& a, const Col2D::Circle& b) {
    const float dx = b.Centre.x - a.Centre.x;
    const float dy = b.Centre.y - a.Centre.y;
    const float sum = a.Radius + b.Radius;
    // Strict, so circles that just touch do not overlap: radii 1 and 2 with centres 3 apart
    // compare 9 < 9. Comparing squares saves the square root.
    return dx * dx + dy * dy < sum * sum;
}

bool PlainSpheres(const Col3D::Sphere& a, const Col3D::Sphere& b) {
    const float dx = b.Centre.x - a.Centre.x;
    const float dy = b.Centre.y - a.Centre.y;
    const float dz = b.Centre.z - a.Centre.z;
    const float sum = a.Radius + b.Radius;
    return dx * dx + dy * dy + dz * dz < sum * sum;
}

bool PlainAxisRects(const Col2D::AxisRect& a, const Col2D::AxisRect& b) {
    return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}

} // namespace Peers
