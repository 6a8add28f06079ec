// Vector math: planar and spatial vectors, open intervals and the index colours.
//
// Every record field is a 32-bit float. Inside an operation all products and sums are carried
// in double precision and rounded to a 32-bit float once, where a value is stored or returned.
#pragma once

#include <cstdint>

namespace DMath {

// A point or displacement in the plane.
struct Vec2 {
    float x;
    float y;
};

// The vector (x, y), each component rounded to a 32-bit float.
Vec2 Vec2Make(double x, double y);
// a + b.
Vec2 Vec2Add(Vec2 a, Vec2 b);
// a - b.
Vec2 Vec2Sub(Vec2 a, Vec2 b);
// v scaled by s.
Vec2 Vec2Scale(Vec2 v, double s);
// The squared length of v, in double precision.
double Vec2LengthSq(Vec2 v);
// The length of v, in double precision.
double Vec2Length(Vec2 v);
// The distance from a to b: the length of b - a, formed as a 32-bit vector.
double Vec2Distance(Vec2 a, Vec2 b);
// v scaled to length 1, or (0, 0) when v is shorter than 0.0001.
Vec2 Vec2Normalize(Vec2 v);

// Listening to a test. Each collision test is written once, over a listener that it tells of
// every predicate as it evaluates it: listener(what, held, line) is given what the predicate
// looked at and its verdict, and answers the verdict unchanged. The line is the listener's own
// default argument, __builtin_LINE(), so that it takes the line of the source that asks (a test
// that asks through a helper passes that line on). The Explain functions of Col2D and Col3D
// record the steps so; the public tests listen with Unheard.

// The listener that hears nothing: the compiler removes it.
struct Unheard {
    template <typename What>
    constexpr bool operator()(const What& /*what*/, bool held, int32_t /*line*/ = 0) const {
        return held;
    }
};

// Which of a test's two shapes: its first argument or its second.
enum class Whose : int32_t { First, Second };

// Whether value lies strictly between low and high.
constexpr bool InOpenRange(float value, float low, float high) {
    return low < value && value < high;
}

// The tests IntervalsOverlap makes, in its order: an end of one interval strictly inside the
// other, then the identical-extents rule.
enum class IntervalTest : int32_t {
    Min1InSecond, // InOpenRange(min1, min2, max2)
    Max1InSecond, // InOpenRange(max1, min2, max2)
    Min2InFirst,  // InOpenRange(min2, min1, max1)
    Max2InFirst,  // InOpenRange(max2, min1, max1)
    Identical,    // the same ends, and a length
};

// Whether [min1, max1] and [min2, max2] overlap by more than a shared endpoint.
bool IntervalsOverlap(float min1, float max1, float min2, float max2);
// Whether [min1, max1] and [min2, max2] overlap, telling listener of each test as it makes it:
// listener(test, held) answers held. The four-argument form tells no one.
template <typename Listener>
bool IntervalsOverlap(float min1, float max1, float min2, float max2, Listener&& listener) {
    // Two identical intervals share both endpoints, so no endpoint lies strictly inside the
    // other; they still overlap when they have a length.
    return listener(IntervalTest::Min1InSecond, InOpenRange(min1, min2, max2)) ||
           listener(IntervalTest::Max1InSecond, InOpenRange(max1, min2, max2)) ||
           listener(IntervalTest::Min2InFirst, InOpenRange(min2, min1, max1)) ||
           listener(IntervalTest::Max2InFirst, InOpenRange(max2, min1, max1)) ||
           listener(IntervalTest::Identical, min1 == min2 && max1 == max2 && min1 < max1);
}

// A point or displacement in space; also a colour, x red, y green, z blue.
struct Vec3 {
    float x;
    float y;
    float z;
};

// The vector (x, y, z).
Vec3 Vec3Make(float x, float y, float z);
// a + b.
Vec3 Vec3Add(Vec3 a, Vec3 b);
// a - b.
Vec3 Vec3Sub(Vec3 a, Vec3 b);
// v scaled by s.
Vec3 Vec3Scale(Vec3 v, float s);
// The right-handed cross product a x b.
Vec3 Vec3Cross(Vec3 a, Vec3 b);
// The dot product (a.x b.x + a.y b.y) + a.z b.z.
float Vec3Dot(Vec3 a, Vec3 b);
// The squared length (v.x v.x + v.y v.y) + v.z v.z.
float Vec3LengthSq(Vec3 v);
// The length of v: the root of the 32-bit squared length.
float Vec3Length(Vec3 v);
// The distance between a and b: the length of a - b.
float Vec3Distance(Vec3 a, Vec3 b);
// v scaled to length 1, or (0, 0, 0) when v is shorter than 0.0001.
Vec3 Vec3Normalize(Vec3 v);

// sin x and cos x, computed in plain double arithmetic so that every platform gets the same
// bits: correctly rounded but in rare cases, and always within one ulp, for every double (NaN
// for infinities and NaN).
double Sine(double x);
double Cosine(double x);

// The colour of the item with index i, shared by every scene.
Vec3 IndexColour(int32_t i);

} // namespace DMath
