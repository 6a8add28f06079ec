// The tolerance of the side codes, shared by the oriented tests of Col2D and Col3D.
#pragma once

#include <algorithm>
#include <iterator>

namespace DMath {

// A corner counts on one side of an edge line or a face plane only when it lies farther from
// it than this, so that rounding in a turned shape's corners never makes a contact.
constexpr double SideTolerance = 0.0001;

// The float nearest SideTolerance, just below it. No float lies between the two, so a float
// distance is beyond the tolerance exactly when it is beyond this float.
constexpr float FloatSideTolerance = static_cast<float>(SideTolerance);
static_assert(FloatSideTolerance < SideTolerance);

// Whether some distance lies within the tolerance, where the side codes count it on neither side:
// the corner touches the line or plane. For the explanations, which say so.
template <int N> bool SomeWithinSideTolerance(const float (&distances)[N]) {
    return std::any_of(std::begin(distances), std::end(distances),
                       [](float t) { return t >= -FloatSideTolerance && t <= FloatSideTolerance; });
}

} // namespace DMath
