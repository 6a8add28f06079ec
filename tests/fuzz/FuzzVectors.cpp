// Vectors, open intervals and index colours against their plain forms, and the interval
// properties that the rectangle test stands on.
#include "Check.h"
#include "FuzzInput.h"
#include "tests/support/Plain.h"

#include <algorithm>
#include <cmath>

using namespace DMath;
using Fuzz::Require;
using Fuzz::Same;

namespace {

// The inputs can be NaN or infinite, and the two sides of each check must still match there. Same
// does the comparison because a plain == is false for NaN even when both forms return it.
void CheckPlanar(Fuzz::Input& in) {
    const Vec2 a = in.AnyVec2();
    const Vec2 b = in.AnyVec2();
    // One draw in four takes a raw 64-bit pattern, so these arguments include doubles that no
    // float can hold. The others are floats widened.
    const double x = in.Double();
    const double y = in.Double();
    const double s = in.Double();
    Require(Same(Vec2Make(x, y), Plain::Vec2Make(x, y)), "Vec2Make as written");
    Require(Same(Vec2Add(a, b), Plain::Vec2Add(a, b)), "Vec2Add as written");
    Require(Same(Vec2Sub(a, b), Plain::Vec2Sub(a, b)), "Vec2Sub as written");
    Require(Same(Vec2Scale(a, s), Plain::Vec2Scale(a, s)), "Vec2Scale as written");
    Require(Same(Vec2LengthSq(a), Plain::Vec2LengthSq(a)), "Vec2LengthSq as written");
    Require(Same(Vec2Length(a), Plain::Vec2Length(a)), "Vec2Length as written");
    Require(Same(Vec2Distance(a, b), Plain::Vec2Distance(a, b)), "Vec2Distance as written");
    Require(Same(Vec2Distance(a, b), Vec2Distance(b, a)), "Vec2Distance is symmetric");
    // An empty input makes a the zero vector, so the forms must also agree when there is no length
    // to divide by.
    Require(Same(Vec2Normalize(a), Plain::Vec2Normalize(a)), "Vec2Normalize as written");
}

void CheckSpatial(Fuzz::Input& in) {
    const Vec3 a = in.AnyVec3();
    const Vec3 b = in.AnyVec3();
    const float s = in.Float();
    // The components are floats already, so the vector itself serves as the expected result.
    Require(Same(Vec3Make(a.x, a.y, a.z), a), "Vec3Make as written");
    Require(Same(Vec3Add(a, b), Plain::Vec3Add(a, b)), "Vec3Add as written");
    Require(Same(Vec3Sub(a, b), Plain::Vec3Sub(a, b)), "Vec3Sub as written");
    Require(Same(Vec3Scale(a, s), Plain::Vec3Scale(a, s)), "Vec3Scale as written");
    Require(Same(Vec3Cross(a, b), Plain::Vec3Cross(a, b)), "Vec3Cross as written");
    Require(Same(Vec3Dot(a, b), Plain::Vec3Dot(a, b)), "Vec3Dot as written");
    Require(Same(Vec3LengthSq(a), Plain::Vec3LengthSq(a)), "Vec3LengthSq as written");
    Require(Same(Vec3Length(a), Plain::Vec3Length(a)), "Vec3Length as written");
    Require(Same(Vec3Distance(a, b), Plain::Vec3Distance(a, b)), "Vec3Distance as written");
    Require(Same(Vec3Distance(a, b), Vec3Distance(b, a)), "Vec3Distance is symmetric");
    Require(Same(Vec3Normalize(a), Plain::Vec3Normalize(a)), "Vec3Normalize as written");
}

// Intervals of positive length overlap exactly when their interiors meet.
bool InteriorsMeet(float min1, float max1, float min2, float max2) {
    // For (0, 2) and (1, 3) the later start 1 lies before the earlier end 2, so they meet. For (0,
    // 1) and (1, 2) it is 1 < 1, so they don't.
    return std::max(min1, min2) < std::min(max1, max2);
}

void CheckIntervals(Fuzz::Input& in) {
    const float min1 = in.Float();
    const float max1 = in.Float();
    const float min2 = in.Float();
    const float max2 = in.Float();
    Require(InOpenRange(min1, min2, max2) == Plain::InOpenRange(min1, min2, max2),
            "InOpenRange as written");
    const bool overlap = IntervalsOverlap(min1, max1, min2, max2);
    Require(overlap == Plain::IntervalsOverlap(min1, max1, min2, max2),
            "IntervalsOverlap as written");
    Require(overlap == IntervalsOverlap(min2, max2, min1, max1), "IntervalsOverlap is symmetric");
    // Needs no NaN guard: min1 < max1 is false for NaN, for equal ends and for reversed ends, and
    // in each case the overlap must be false too.
    Require(IntervalsOverlap(min1, max1, min1, max1) == (min1 < max1),
            "an interval overlaps its copy exactly when it has a length");

    // Ordered intervals without NaN, each also meeting a neighbour at an endpoint.
    if (std::isnan(min1) || std::isnan(max1) || std::isnan(min2) || std::isnan(max2)) {
        // With a NaN, the result of std::min and std::max depends on argument order, so the sorted
        // ends below would mean nothing.
        return;
    }
    const float lo1 = std::min(min1, max1);
    const float hi1 = std::max(min1, max1);
    const float lo2 = std::min(min2, max2);
    const float hi2 = std::max(min2, max2);
    // The outer max keeps the neighbour from running backwards. With lo1 = 0 and hi1 = 2, hi2 = 5
    // gives (2, 5), while hi2 = 1 gives the empty (2, 2).
    Require(!IntervalsOverlap(lo1, hi1, hi1, std::max(hi1, hi2)),
            "intervals meeting at an endpoint do not overlap");
    // The same at the lower end: lo1 = 0 and lo2 = -3 give the neighbour (-3, 0).
    Require(!IntervalsOverlap(std::min(lo1, lo2), lo1, lo1, hi1),
            "intervals meeting at an endpoint do not overlap");
    // A point such as (1, 1) inside (0, 2) has no interior, so the equivalence is asked only of
    // intervals with length.
    if (lo1 < hi1 && lo2 < hi2) {
        Require(IntervalsOverlap(lo1, hi1, lo2, hi2) == InteriorsMeet(lo1, hi1, lo2, hi2),
                "intervals of positive length overlap when their interiors meet");
    }
}

} // namespace

// The checks read on from one shared input, so reordering them or their draws changes what a saved
// input tests.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input in(data, size);
    CheckPlanar(in);
    CheckSpatial(in);
    CheckIntervals(in);
    // Any 32-bit pattern, so negative indices are covered.
    const int32_t i = in.Int();
    Require(Same(IndexColour(i), Plain::IndexColour(i)), "IndexColour as written");
    return 0;
}
