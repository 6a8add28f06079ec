// The exact answers' double forms (Exactness/) against the rational reference on any finite
// shapes: the same answers, the same cause, never uncertain; every disagreement of a test with
// the exact answer has a cause, and the axis-aligned rectangles' test never disagrees. Each
// input tries one kind of shape, picked by its first byte.
#include "Check.h"
#include "FuzzInput.h"
#include "tests/support/RationalReference.h"

#include <cmath>

using Exactness::Cause;
using Exactness::Comparison;
using Fuzz::Require;

namespace {

// A finite float, and not so large that the tests' own 32-bit squares overflow; NaN and
// infinities have no exact answer.
float Finite(Fuzz::Input& in) {
    constexpr float Largest = 0x1p60f;
    const float value = in.Float();
    if (!std::isfinite(value)) {
        return 0;
    }
    return std::fabs(value) > Largest ? std::ldexp(value, -70) : value;
}

DMath::Vec2 FiniteVec2(Fuzz::Input& in) {
    return {Finite(in), Finite(in)};
}

DMath::Vec3 FiniteVec3(Fuzz::Input& in) {
    return {Finite(in), Finite(in), Finite(in)};
}

float NotNegative(Fuzz::Input& in) {
    return std::fabs(Finite(in));
}

// Whether every stored float of a built shape is finite: a builder can overflow.
template <typename Shape> bool AllFinite(const Shape& shape) {
    const auto* floats = reinterpret_cast<const float*>(&shape);
    for (size_t k = 0; k < sizeof shape / sizeof(float); ++k) {
        if (!std::isfinite(floats[k])) {
            return false;
        }
    }
    return true;
}

void RequireSame(const Comparison& fast, const Comparison& exact) {
    Require(fast.Certain, "the double form is certain");
    Require(fast.TestCollide == exact.TestCollide, "the same test answer");
    Require(fast.ExactCollide == exact.ExactCollide, "the double form gives the exact answer");
    Require(fast.Why == exact.Why && fast.Steps == exact.Steps, "the double form names the cause");
    Require(exact.TestCollide == exact.ExactCollide || exact.Why != Cause::None,
            "every disagreement has a cause");
}

void CheckCircles(Fuzz::Input& in) {
    const Col2D::Circle first{FiniteVec2(in), NotNegative(in)};
    const Col2D::Circle second{FiniteVec2(in), NotNegative(in)};
    RequireSame(Exactness::CompareCircles(first, second), Rational::CompareCircles(first, second));
}

void CheckAxisRects(Fuzz::Input& in) {
    const auto rect = [&in]() {
        const DMath::Vec2 a = FiniteVec2(in);
        const DMath::Vec2 b = FiniteVec2(in);
        return Col2D::AxisRect{{std::fmin(a.x, b.x), std::fmin(a.y, b.y)},
                               {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}};
    };
    const Col2D::AxisRect first = rect();
    const Col2D::AxisRect second = rect();
    const Comparison exact = Rational::CompareAxisRects(first, second);
    RequireSame(Exactness::CompareAxisRects(first, second), exact);
    Require(exact.TestCollide == exact.ExactCollide, "the rectangles' test is exact");
}

void CheckOrientedRects(Fuzz::Input& in) {
    const auto rect = [&in]() {
        Col2D::OrientedRect shape{};
        if (in.Byte() % 2 == 0) {
            for (DMath::Vec2& corner : shape.Corners) {
                corner = FiniteVec2(in);
            }
        } else {
            Col2D::MakeOrientedRect(FiniteVec2(in), Finite(in), NotNegative(in), NotNegative(in),
                                    shape);
        }
        return shape;
    };
    const Col2D::OrientedRect first = rect();
    const Col2D::OrientedRect second = rect();
    if (!AllFinite(first) || !AllFinite(second)) {
        return;
    }
    RequireSame(Exactness::CompareOrientedRects(first, second),
                Rational::CompareOrientedRects(first, second));
}

void CheckSpheres(Fuzz::Input& in) {
    const Col3D::Sphere first{FiniteVec3(in), NotNegative(in)};
    const Col3D::Sphere second{FiniteVec3(in), NotNegative(in)};
    RequireSame(Exactness::CompareSpheres(first, second), Rational::CompareSpheres(first, second));
}

// Boxes as MakeOrientedBox builds them from any centre, axes and sizes: a box's stored corners
// and planes, rounded.
void CheckOrientedBoxes(Fuzz::Input& in) {
    const auto box = [&in]() {
        Col3D::OrientedBox shape{};
        Col3D::MakeOrientedBox(FiniteVec3(in), FiniteVec3(in), FiniteVec3(in), NotNegative(in),
                               NotNegative(in), NotNegative(in), shape);
        return shape;
    };
    const Col3D::OrientedBox first = box();
    const Col3D::OrientedBox second = box();
    if (!AllFinite(first) || !AllFinite(second)) {
        return;
    }
    RequireSame(Exactness::CompareOrientedBoxes(first, second),
                Rational::CompareOrientedBoxes(first, second));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input in(data, size);
    switch (in.Byte() % 5) {
    case 0:
        CheckCircles(in);
        break;
    case 1:
        CheckAxisRects(in);
        break;
    case 2:
        CheckOrientedRects(in);
        break;
    case 3:
        CheckSpheres(in);
        break;
    default:
        CheckOrientedBoxes(in);
        break;
    }
    return 0;
}
