/*
 * Does vector arithmetic on 32-bit floats with double intermediates, and keeps no state between
 * calls. The planar functions round through Vec2Make and leave lengths and distances in double.
 * The spatial ones round scalars too, so normalizing uses a squared length, a root and a
 * reciprocal that have each been cut to 32 bits.
 */
#include "DMath/DMath.h"

#include <cmath>

namespace DMath {

namespace {
// The float nearest the result of an operation carried in double precision.
float Round(double value) {
    return static_cast<float>(value);
}
} // namespace

Vec2 Vec2Make(double x, double y) {
    return {Round(x), Round(y)};
}

Vec2 Vec2Add(Vec2 a, Vec2 b) {
    return Vec2Make(static_cast<double>(a.x) + b.x, static_cast<double>(a.y) + b.y);
}

Vec2 Vec2Sub(Vec2 a, Vec2 b) {
    return Vec2Make(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

Vec2 Vec2Scale(Vec2 v, double s) {
    return Vec2Make(v.x * s, v.y * s);
}

double Vec2LengthSq(Vec2 v) {
    return static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y;
}

double Vec2Length(Vec2 v) {
    return std::sqrt(Vec2LengthSq(v));
}

double Vec2Distance(Vec2 a, Vec2 b) {
    // The difference is rounded to floats before its length is taken, so this can differ slightly
    // from a distance worked wholly in double.
    return Vec2Length(Vec2Sub(b, a));
}

Vec2 Vec2Normalize(Vec2 v) {
    const double length = Vec2Length(v);
    // Catches the zero vector too, so the reciprocal below never divides by zero.
    if (length < 0.0001) {
        return Vec2Make(0, 0);
    }
    // Scaled by the reciprocal, not divided by the length: the two can differ in the last bit.
    return Vec2Scale(v, 1.0 / length);
}

bool IntervalsOverlap(float min1, float max1, float min2, float max2) {
    // The fifth argument selects the listener template, so this does not call itself.
    return IntervalsOverlap(min1, max1, min2, max2, Unheard{});
}

Vec3 Vec3Make(float x, float y, float z) {
    return {x, y, z};
}

Vec3 Vec3Add(Vec3 a, Vec3 b) {
    return {Round(static_cast<double>(a.x) + b.x), Round(static_cast<double>(a.y) + b.y),
            Round(static_cast<double>(a.z) + b.z)};
}

Vec3 Vec3Sub(Vec3 a, Vec3 b) {
    return {Round(static_cast<double>(a.x) - b.x), Round(static_cast<double>(a.y) - b.y),
            Round(static_cast<double>(a.z) - b.z)};
}

Vec3 Vec3Scale(Vec3 v, float s) {
    return {Round(static_cast<double>(v.x) * s), Round(static_cast<double>(v.y) * s),
            Round(static_cast<double>(v.z) * s)};
}

Vec3 Vec3Cross(Vec3 a, Vec3 b) {
    // A product of two floats is exact in double, so only the subtraction and the final Round can
    // lose bits.
    return {Round(static_cast<double>(a.y) * b.z - static_cast<double>(a.z) * b.y),
            Round(static_cast<double>(a.z) * b.x - static_cast<double>(a.x) * b.z),
            Round(static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x)};
}

float Vec3Dot(Vec3 a, Vec3 b) {
    return Round((static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y) +
                 static_cast<double>(a.z) * b.z);
}

float Vec3LengthSq(Vec3 v) {
    return Vec3Dot(v, v);
}

// The root of the squared length as already rounded to 32 bits, rounded again.
float Vec3Length(Vec3 v) {
    return Round(std::sqrt(static_cast<double>(Vec3LengthSq(v))));
}

float Vec3Distance(Vec3 a, Vec3 b) {
    return Vec3Length(Vec3Sub(a, b));
}

Vec3 Vec3Normalize(Vec3 v) {
    const float length = Vec3Length(v);
    if (std::fabs(static_cast<double>(length)) < 0.0001) {
        return {0, 0, 0};
    }
    // Unlike in Vec2Normalize, the reciprocal is itself rounded before scaling: for (3, 4, 0) the
    // factor is the float nearest 0.2.
    return Vec3Scale(v, Round(1.0 / length));
}

Vec3 IndexColour(int32_t i) {
    // The product wraps as 32-bit signed arithmetic does; formed unsigned so the wrap is defined.
    const auto channel = [](int32_t k) {
        const auto product =
            static_cast<int32_t>(static_cast<uint32_t>(k) * static_cast<uint32_t>(1000000));
        // For k = 1, 1000000 % 177 is 127, giving about 0.718. The remainder takes the product's
        // sign, so a product that wraps negative, first at k = 2148, gives a channel of zero or
        // below.
        return Round(static_cast<double>(product % 177) / 177.0);
    };
    const auto next = [](int32_t k, uint32_t step) {
        return static_cast<int32_t>(static_cast<uint32_t>(k) + step);
    };
    return {channel(next(i, 1)), channel(next(i, 2)), channel(next(i, 3))};
}

} // namespace DMath
