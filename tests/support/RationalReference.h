// The exact answer of each collision test worked out in rational arithmetic (GMP's mpq_class)
// from the stored 32-bit floats: the reference that the double forms of Exactness/ are held to.
// Slow and plain; every step of the test that could differ from the exact answer is redone
// exactly, one at a time, to name the cause of a disagreement.
#pragma once

#include "Exactness/Exactness.h"

namespace Rational {

// The same answers as Exactness::Compare*, in rational arithmetic.
Exactness::Comparison CompareCircles(const Col2D::Circle& first, const Col2D::Circle& second);
Exactness::Comparison CompareAxisRects(const Col2D::AxisRect& first, const Col2D::AxisRect& second);
Exactness::Comparison CompareOrientedRects(const Col2D::OrientedRect& first,
                                           const Col2D::OrientedRect& second);
Exactness::Comparison CompareSpheres(const Col3D::Sphere& first, const Col3D::Sphere& second);
Exactness::Comparison CompareOrientedBoxes(const Col3D::OrientedBox& first,
                                           const Col3D::OrientedBox& second);

// Whether two boxes overlap as the hulls of their stored corners, tried along every direction
// that could separate two hulls of eight points: slow, for the tests of the shortcut that
// CompareOrientedBoxes takes.
bool HullsOverlap(const Col3D::OrientedBox& first, const Col3D::OrientedBox& second);

} // namespace Rational
