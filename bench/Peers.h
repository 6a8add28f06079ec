// The collision tests people would otherwise pick, on the same pairs: Box2D's polygon tests for
// turned rectangles, FCL's and ODE's box tests for oriented boxes, and the plain squared-distance
// and interval tests as the floor of what a pair can cost.
#pragma once

#include "tests/support/Pairs.h"

#include <box2d/box2d.h>
#include <fcl/math/bv/OBB.h>
#include <ode/ode.h>

namespace Peers {

// A Box2D box as a Box2D user holds it: a polygon about its own origin, with no skin, and the
// body transform that places it.
struct Box2DBox {
    b2PolygonShape Shape;
    b2Transform Transform;
};
Box2DBox ToBox2D(const Pairs::TiltRect& rect);
// Box2D's distance-based overlap test (GJK).
bool Box2DTestOverlap(const Box2DBox& a, const Box2DBox& b);
// Box2D's polygon contact (separating axes and clipping): overlap when it makes a contact point.
bool Box2DCollidePolygons(const Box2DBox& a, const Box2DBox& b);

fcl::OBB<double> ToFcl(const Pairs::Crate& crate);
// FCL's separating-axis test on two oriented bounding boxes.
bool FclOverlap(const fcl::OBB<double>& a, const fcl::OBB<double>& b);

// An ODE box: centre, rotation (the box's axes as columns) and full edge lengths.
struct OdeBox {
    dVector3 Centre;
    dMatrix3 Rotation;
    dVector3 Sides;
};
OdeBox ToOde(const Pairs::Crate& crate);
// ODE's separating-axis test on two boxes.
bool OdeBoxTouchesBox(const OdeBox& a, const OdeBox& b);

// The plain tests, all in 32-bit floats: squared distance against the squared radius sum, and
// the overlap of both extents.
bool PlainCircles(const Col2D::Circle& a, const Col2D::Circle& b);
bool PlainSpheres(const Col3D::Sphere& a, const Col3D::Sphere& b);
bool PlainAxisRects(const Col2D::AxisRect& a, const Col2D::AxisRect& b);

} // namespace Peers
