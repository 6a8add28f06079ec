// What a fuzz target asserts: a failed property stops the run with its name, and the fuzzer
// keeps the input that broke it.
#pragma once

#include "Col2D/Col2D.h"
#include "Col3D/Col3D.h"
#include "tests/support/ExplanationCheck.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Fuzz {

inline void Require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property failed: %s\n", property);
        std::abort();
    }
}

// The same result: the same bits, or NaN on both sides (a NaN's payload is not fixed).
inline bool Same(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

inline bool Same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

inline bool Same(DMath::Vec2 a, DMath::Vec2 b) {
    return Same(a.x, b.x) && Same(a.y, b.y);
}

inline bool Same(DMath::Vec3 a, DMath::Vec3 b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}

inline bool Same(const Col2D::OrientedRect& a, const Col2D::OrientedRect& b) {
    for (int k = 0; k < 4; ++k) {
        if (!Same(a.Corners[k], b.Corners[k])) {
            return false;
        }
    }
    return true;
}

inline bool Same(const Col3D::Plane& a, const Col3D::Plane& b) {
    return Same(a.Normal, b.Normal) && Same(a.D, b.D);
}

inline bool Same(const Col3D::OrientedBox& a, const Col3D::OrientedBox& b) {
    for (int k = 0; k < 8; ++k) {
        if (!Same(a.Corners[k], b.Corners[k])) {
            return false;
        }
    }
    for (int k = 0; k < 6; ++k) {
        if (!Same(a.Planes[k], b.Planes[k])) {
            return false;
        }
    }
    return true;
}

// The explanation of the pair's test agrees with the test and the public functions: its steps
// are those the test takes, in its order, with their figures, and the last decides its answer.
template <typename Shape> void RequireExplained(const Shape& a, const Shape& b) {
    const std::string mismatch = ExplanationCheck::Mismatch(a, b);
    if (!mismatch.empty()) {
        Require(false, ("the explanation agrees with its test: " + mismatch).c_str());
    }
}

inline bool IsSideCode(int32_t code) {
    return code == -1 || code == 0 || code == 1;
}

inline bool Finite(DMath::Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

inline bool Finite(DMath::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace Fuzz
