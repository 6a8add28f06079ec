// Holds an explanation to the test it explains: its verdict is the test's answer and follows
// from its own figures, and every figure is bit for bit what the public functions give for the
// same pair (EdgeLine, ClassifyRect, ClassifyBox, Vec2Distance, Vec3Distance, IntervalsOverlap).
// The unit tests and the fuzz targets run it on their pairs.
#pragma once

#include "Col2D/Col2D.h"
#include "Col3D/Col3D.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace ExplanationCheck {

// The bits of a value. Copied rather than bit-cast: the WebAssembly build's C++ library has no
// std::bit_cast.
template <typename Word, typename Real> Word BitsOf(Real value) {
    static_assert(sizeof(Word) == sizeof(Real));
    Word word = 0;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

// The same bits, or NaN on both sides (a NaN's payload is not fixed).
inline bool Same(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || BitsOf<uint32_t>(a) == BitsOf<uint32_t>(b);
}

inline bool Same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || BitsOf<uint64_t>(a) == BitsOf<uint64_t>(b);
}

// Where a line-by-line explanation parts from the test: the first line or plane whose record
// differs from what expected(k, record) says, the first separating index, or the verdict.
template <typename Explanation, typename Entries, typename Expected>
std::string LinesMismatch(const Explanation& explanation, const Entries& entries, bool answer,
                          Expected expected) {
    int32_t firstSeparating = -1;
    for (int k = 0; k < static_cast<int>(std::size(entries)); ++k) {
        const std::string wrong = expected(k, entries[k]);
        if (!wrong.empty()) {
            return "line or plane " + std::to_string(k) + ": " + wrong;
        }
        if (entries[k].Separates != (entries[k].FirstSide * entries[k].SecondSide < 0)) {
            return "line or plane " + std::to_string(k) + ": Separates";
        }
        if (entries[k].Separates && firstSeparating < 0) {
            firstSeparating = k;
        }
    }
    if (explanation.FirstSeparating != firstSeparating) {
        return "FirstSeparating";
    }
    if (explanation.Collide != (firstSeparating < 0)) {
        return "Collide does not follow from the lines or planes";
    }
    return explanation.Collide == answer ? "" : "Collide is not the test's answer";
}

// Empty when ExplainCirclesCollide(a, b) agrees with CirclesCollide; else what differs.
inline std::string Mismatch(const Col2D::Circle& a, const Col2D::Circle& b) {
    const Col2D::CirclesExplanation e = Col2D::ExplainCirclesCollide(a, b);
    if (!Same(e.Distance, DMath::Vec2Distance(a.Centre, b.Centre))) {
        return "Distance";
    }
    if (!Same(e.RadiusSum, static_cast<double>(a.Radius) + static_cast<double>(b.Radius))) {
        return "RadiusSum";
    }
    if (e.Collide != (e.Distance < e.RadiusSum)) {
        return "Collide does not follow from the figures";
    }
    return e.Collide == Col2D::CirclesCollide(a, b) ? "" : "Collide is not the test's answer";
}

inline bool SameExtents(const Col2D::AxisExtents& e, float min1, float max1, float min2,
                        float max2) {
    return Same(e.Min1, min1) && Same(e.Max1, max1) && Same(e.Min2, min2) && Same(e.Max2, max2) &&
           e.Overlap == DMath::IntervalsOverlap(min1, max1, min2, max2);
}

inline std::string Mismatch(const Col2D::AxisRect& a, const Col2D::AxisRect& b) {
    const Col2D::AxisRectsExplanation e = Col2D::ExplainAxisRectsCollide(a, b);
    if (!SameExtents(e.X, a.Min.x, a.Max.x, b.Min.x, b.Max.x)) {
        return "X";
    }
    if (!SameExtents(e.Y, a.Min.y, a.Max.y, b.Min.y, b.Max.y)) {
        return "Y";
    }
    if (e.YTested != e.X.Overlap) {
        return "YTested";
    }
    if (e.Collide != (e.X.Overlap && e.Y.Overlap)) {
        return "Collide does not follow from the extents";
    }
    return e.Collide == Col2D::AxisRectsCollide(a, b) ? "" : "Collide is not the test's answer";
}

inline std::string Mismatch(const Col2D::OrientedRect& first, const Col2D::OrientedRect& second) {
    const Col2D::OrientedRectsExplanation e = Col2D::ExplainOrientedRectsCollide(first, second);
    const auto expected = [&](int k, const Col2D::EdgeLineSides& edge) -> std::string {
        const Col2D::OrientedRect& owner = k < 4 ? first : second;
        const DMath::Vec2 A = owner.Corners[k % 4];
        const DMath::Vec2 B = owner.Corners[(k % 4 + 1) % 4];
        float nx = 0;
        float ny = 0;
        float d = 0;
        Col2D::EdgeLine(A, B, nx, ny, d);
        if (!Same(edge.Normal.x, nx) || !Same(edge.Normal.y, ny) || !Same(edge.D, d)) {
            return "EdgeLine";
        }
        if (edge.FirstSide != Col2D::ClassifyRect(A, B, first)) {
            return "FirstSide";
        }
        return edge.SecondSide == Col2D::ClassifyRect(A, B, second) ? "" : "SecondSide";
    };
    return LinesMismatch(e, e.Edges, Col2D::OrientedRectsCollide(first, second), expected);
}

inline std::string Mismatch(const Col3D::Sphere& a, const Col3D::Sphere& b) {
    const Col3D::SpheresExplanation e = Col3D::ExplainSpheresCollide(a, b);
    if (!Same(e.Distance, DMath::Vec3Distance(a.Centre, b.Centre))) {
        return "Distance";
    }
    if (!Same(e.RadiusSum, static_cast<double>(a.Radius) + static_cast<double>(b.Radius))) {
        return "RadiusSum";
    }
    if (e.Collide != (e.Distance < e.RadiusSum)) {
        return "Collide does not follow from the figures";
    }
    return e.Collide == Col3D::SpheresCollide(a, b) ? "" : "Collide is not the test's answer";
}

inline std::string Mismatch(const Col3D::OrientedBox& first, const Col3D::OrientedBox& second) {
    const Col3D::OrientedBoxesExplanation e = Col3D::ExplainOrientedBoxesCollide(first, second);
    const auto expected = [&](int k, const Col3D::FacePlaneSides& plane) -> std::string {
        const Col3D::Plane& face = (k < 6 ? first : second).Planes[k % 6];
        if (!Same(plane.Normal.x, face.Normal.x) || !Same(plane.Normal.y, face.Normal.y) ||
            !Same(plane.Normal.z, face.Normal.z) || !Same(plane.D, face.D)) {
            return "the plane";
        }
        if (plane.FirstSide != Col3D::ClassifyBox(face, first)) {
            return "FirstSide";
        }
        return plane.SecondSide == Col3D::ClassifyBox(face, second) ? "" : "SecondSide";
    };
    return LinesMismatch(e, e.Planes, Col3D::OrientedBoxesCollide(first, second), expected);
}

} // namespace ExplanationCheck
