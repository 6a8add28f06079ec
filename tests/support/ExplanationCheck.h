// Holds an explanation to the test it explains: its steps are the predicates the test evaluates,
// in its order, as the plain forms of the order have them (Plain.h); every figure of a step is
// bit for bit what the public functions give for it (EdgeLine, EdgeLineDistance, ClassifyRect,
// PlaneDistance, ClassifyBox, Vec2Distance, Vec3Distance); a step touches exactly where its
// figures say so; and the last step decides the answer, which is the test's. The unit tests and
// the fuzz targets run it on their pairs.
#pragma once

#include "Col2D/Col2D.h"
#include "Col3D/Col3D.h"
#include "tests/support/Plain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace ExplanationCheck {

using DMath::Whose;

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

// "step k: what", for a message.
inline std::string AtStep(int32_t k, const std::string& what) {
    return "step " + std::to_string(k + 1) + ": " + what;
}

// Whether a distance lies within the tolerance band, which the side codes do not count.
inline bool InBand(float t) {
    return std::fabs(static_cast<double>(t)) <= DMath::SideTolerance;
}

template <typename Distances> bool SomeInBand(const Distances& distances) {
    return std::any_of(std::begin(distances), std::end(distances), InBand);
}

// The one comparison of the circle and sphere tests.
template <typename Explanation, typename Distance>
std::string ComparisonMismatch(const Explanation& e, Distance distance, double radii, bool answer) {
    if (e.Count != 1) {
        return "Count: the test makes one comparison";
    }
    const auto& step = e.Steps[0];
    if (!Same(step.Distance, distance)) {
        return "Distance";
    }
    if (!Same(step.RadiusSum, radii)) {
        return "RadiusSum";
    }
    if (step.Holds != (static_cast<double>(distance) < radii)) {
        return "Holds";
    }
    if (step.Touching != (static_cast<double>(distance) == radii)) {
        return "Touching";
    }
    if (step.Line <= 0) {
        return "Line";
    }
    if (e.Collide != step.Holds) {
        return "Collide does not follow from the comparison";
    }
    return e.Collide == answer ? "" : "Collide is not the test's answer";
}

// Empty when ExplainCirclesCollide(a, b) agrees with CirclesCollide; else what differs.
inline std::string Mismatch(const Col2D::Circle& a, const Col2D::Circle& b) {
    return ComparisonMismatch(
        Col2D::ExplainCirclesCollide(a, b), DMath::Vec2Distance(a.Centre, b.Centre),
        static_cast<double>(a.Radius) + static_cast<double>(b.Radius), Col2D::CirclesCollide(a, b));
}

inline std::string Mismatch(const Col3D::Sphere& a, const Col3D::Sphere& b) {
    return ComparisonMismatch(
        Col3D::ExplainSpheresCollide(a, b), DMath::Vec3Distance(a.Centre, b.Centre),
        static_cast<double>(a.Radius) + static_cast<double>(b.Radius), Col3D::SpheresCollide(a, b));
}

inline bool SameExtents(const Col2D::AxisExtents& e, float min1, float max1, float min2,
                        float max2) {
    return Same(e.Min1, min1) && Same(e.Max1, max1) && Same(e.Min2, min2) && Same(e.Max2, max2);
}

// Whether an interval test meets an end: the end it asks about equals an end of the range it
// must lie inside, or, for the identical rule, both extents are one and the same point.
inline bool MeetsAnEnd(const Col2D::AxisExtents& e, DMath::IntervalTest test) {
    using DMath::IntervalTest;
    switch (test) {
    case IntervalTest::Min1InSecond:
        return e.Min1 == e.Min2 || e.Min1 == e.Max2;
    case IntervalTest::Max1InSecond:
        return e.Max1 == e.Min2 || e.Max1 == e.Max2;
    case IntervalTest::Min2InFirst:
        return e.Min2 == e.Min1 || e.Min2 == e.Max1;
    case IntervalTest::Max2InFirst:
        return e.Max2 == e.Min1 || e.Max2 == e.Max1;
    case IntervalTest::Identical:
        return e.Min1 == e.Min2 && e.Max1 == e.Max2 && e.Min1 == e.Max1;
    }
    return false;
}

inline std::string Mismatch(const Col2D::AxisRect& a, const Col2D::AxisRect& b) {
    const Col2D::AxisRectsExplanation e = Col2D::ExplainAxisRectsCollide(a, b);
    if (!SameExtents(e.X, a.Min.x, a.Max.x, b.Min.x, b.Max.x)) {
        return "X";
    }
    if (!SameExtents(e.Y, a.Min.y, a.Max.y, b.Min.y, b.Max.y)) {
        return "Y";
    }
    const std::vector<Plain::IntervalTry> tries = Plain::AxisRectsTries(a, b);
    if (e.Count != static_cast<int32_t>(tries.size())) {
        return "Count: " + std::to_string(e.Count) + " steps, the test takes " +
               std::to_string(tries.size());
    }
    int32_t lines[5] = {};
    int32_t axisLines[2] = {};
    for (int32_t k = 0; k < e.Count; ++k) {
        const Col2D::IntervalStep& step = e.Steps[k];
        const Plain::IntervalTry& tried = tries[static_cast<size_t>(k)];
        if (step.Along != tried.Along || step.Test != tried.Test) {
            return AtStep(k, "not the test the code makes there");
        }
        if (step.Holds != tried.Holds) {
            return AtStep(k, "Holds");
        }
        if (step.Touching != MeetsAnEnd(step.Along == Col2D::Axis::X ? e.X : e.Y, step.Test)) {
            return AtStep(k, "Touching");
        }
        // One line of the code makes each test, and one asks for each axis.
        int32_t& line = lines[static_cast<int>(step.Test)];
        int32_t& axisLine = axisLines[static_cast<int>(step.Along)];
        if (step.Line <= 0 || (line != 0 && line != step.Line) || step.AxisLine <= 0 ||
            (axisLine != 0 && axisLine != step.AxisLine)) {
            return AtStep(k, "Line or AxisLine");
        }
        line = step.Line;
        axisLine = step.AxisLine;
    }
    const Col2D::IntervalStep& last = e.Steps[e.Count - 1];
    if (e.Collide != (last.Holds && last.Along == Col2D::Axis::Y)) {
        return "Collide does not follow from the last step";
    }
    return e.Collide == Col2D::AxisRectsCollide(a, b) ? "" : "Collide is not the test's answer";
}

// The steps of an edge-line or face-plane test against the plain order, their own figures
// checked by figures(k, step); the last decides, and when no step separates, all were tried.
template <typename Explanation, typename Figures>
std::string SeparatingMismatch(const Explanation& e, const std::vector<Plain::SeparatingTry>& tries,
                               int32_t all, bool answer, Figures figures) {
    if (e.Count != static_cast<int32_t>(tries.size())) {
        return "Count: " + std::to_string(e.Count) + " steps, the test takes " +
               std::to_string(tries.size());
    }
    // The lines that ask: one for each facing try, then one for each owner's in the loop.
    int32_t lines[4] = {};
    for (int32_t k = 0; k < e.Count; ++k) {
        const auto& step = e.Steps[k];
        const Plain::SeparatingTry& tried = tries[static_cast<size_t>(k)];
        if (step.Owner != tried.Owner || figures.IndexOf(step) != tried.Index) {
            return AtStep(k, "not the one the code tries there");
        }
        const std::string wrong = figures(step);
        if (!wrong.empty()) {
            return AtStep(k, wrong);
        }
        if (step.Holds != tried.Holds || step.Holds != (step.FirstSide * step.SecondSide < 0)) {
            return AtStep(k, "Holds");
        }
        if (step.Touching !=
            (step.Holds && SomeInBand(step.FirstDistances) && SomeInBand(step.SecondDistances))) {
            return AtStep(k, "Touching");
        }
        const int32_t site = k < 2 ? k : 2 + static_cast<int32_t>(step.Owner);
        for (int32_t other = 0; other < 4; ++other) {
            if (step.Line <= 0 ||
                (lines[other] != 0 && (lines[other] == step.Line) != (other == site))) {
                return AtStep(k, "Line");
            }
        }
        lines[site] = step.Line;
    }
    const auto& last = e.Steps[e.Count - 1];
    if (e.Collide == last.Holds || (e.Collide && e.Count != all)) {
        return "Collide does not follow from the last step";
    }
    return e.Collide == answer ? "" : "Collide is not the test's answer";
}

struct EdgeLineFigures {
    const Col2D::OrientedRect& First;
    const Col2D::OrientedRect& Second;

    static int32_t IndexOf(const Col2D::EdgeLineStep& step) { return step.Edge; }

    std::string operator()(const Col2D::EdgeLineStep& step) const {
        if (step.Edge < 0 || step.Edge > 3) {
            return "Edge";
        }
        const Col2D::OrientedRect& owner = step.Owner == Whose::First ? First : Second;
        const DMath::Vec2 A = owner.Corners[step.Edge];
        const DMath::Vec2 B = owner.Corners[(step.Edge + 1) % 4];
        float nx = 0;
        float ny = 0;
        float d = 0;
        Col2D::EdgeLine(A, B, nx, ny, d);
        if (!Same(step.Normal.x, nx) || !Same(step.Normal.y, ny) || !Same(step.D, d)) {
            return "EdgeLine";
        }
        for (int k = 0; k < 4; ++k) {
            if (!Same(step.FirstDistances[k], Col2D::EdgeLineDistance(First.Corners[k], A, B)) ||
                !Same(step.SecondDistances[k], Col2D::EdgeLineDistance(Second.Corners[k], A, B))) {
                return "the distance of corner " + std::to_string(k);
            }
        }
        if (step.FirstSide != Col2D::ClassifyRect(A, B, First)) {
            return "FirstSide";
        }
        return step.SecondSide == Col2D::ClassifyRect(A, B, Second) ? "" : "SecondSide";
    }
};

inline std::string Mismatch(const Col2D::OrientedRect& first, const Col2D::OrientedRect& second) {
    return SeparatingMismatch(Col2D::ExplainOrientedRectsCollide(first, second),
                              Plain::OrientedRectsTries(first, second), Col2D::EdgeLineCount,
                              Col2D::OrientedRectsCollide(first, second),
                              EdgeLineFigures{first, second});
}

struct FacePlaneFigures {
    const Col3D::OrientedBox& First;
    const Col3D::OrientedBox& Second;

    static int32_t IndexOf(const Col3D::FacePlaneStep& step) { return step.Plane; }

    std::string operator()(const Col3D::FacePlaneStep& step) const {
        if (step.Plane < 0 || step.Plane > 5) {
            return "Plane";
        }
        const Col3D::Plane& face = (step.Owner == Whose::First ? First : Second).Planes[step.Plane];
        if (!Same(step.Normal.x, face.Normal.x) || !Same(step.Normal.y, face.Normal.y) ||
            !Same(step.Normal.z, face.Normal.z) || !Same(step.D, face.D)) {
            return "the plane";
        }
        for (int k = 0; k < 8; ++k) {
            if (!Same(step.FirstDistances[k], Col3D::PlaneDistance(First.Corners[k], face)) ||
                !Same(step.SecondDistances[k], Col3D::PlaneDistance(Second.Corners[k], face))) {
                return "the distance of corner " + std::to_string(k);
            }
        }
        if (step.FirstSide != Col3D::ClassifyBox(face, First)) {
            return "FirstSide";
        }
        return step.SecondSide == Col3D::ClassifyBox(face, Second) ? "" : "SecondSide";
    }
};

inline std::string Mismatch(const Col3D::OrientedBox& first, const Col3D::OrientedBox& second) {
    return SeparatingMismatch(Col3D::ExplainOrientedBoxesCollide(first, second),
                              Plain::OrientedBoxesTries(first, second), Col3D::FacePlaneCount,
                              Col3D::OrientedBoxesCollide(first, second),
                              FacePlaneFigures{first, second});
}

} // namespace ExplanationCheck
