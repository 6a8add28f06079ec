// DMath's sine and cosine against values computed in exact arithmetic by
// scripts/sine-constants.py, and at the edges of their domain.
#include "DMath/DMath.h"
#include "tests/unit/SineReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using DMath::Cosine;
using DMath::Sine;

// Every reference value, from tiny angles through near multiples of pi/2 to the largest double,
// comes out correctly rounded.
TEST(Sine, GivesTheNearestDoubleToTheExactValue) {
    for (const SineReference::Entry& entry : SineReference::Table) {
        EXPECT_EQ(Sine(entry.x), entry.SineHi) << std::hexfloat << entry.x;
        EXPECT_EQ(Cosine(entry.x), entry.CosineHi) << std::hexfloat << entry.x;
    }
}

TEST(Sine, IsOddAndCosineEven) {
    for (const SineReference::Entry& entry : SineReference::Table) {
        EXPECT_EQ(Sine(-entry.x), -Sine(entry.x)) << std::hexfloat << entry.x;
        EXPECT_EQ(Cosine(-entry.x), Cosine(entry.x)) << std::hexfloat << entry.x;
    }
}

TEST(Sine, EdgesOfTheDomain) {
    const double inf = std::numeric_limits<double>::infinity();
    const double tiny = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(Sine(0.0), 0.0);
    EXPECT_FALSE(std::signbit(Sine(0.0)));
    EXPECT_TRUE(std::signbit(Sine(-0.0)));
    EXPECT_EQ(Cosine(0.0), 1.0);
    EXPECT_EQ(Cosine(-0.0), 1.0);
    EXPECT_EQ(Sine(tiny), tiny);
    EXPECT_EQ(Sine(-tiny), -tiny);
    EXPECT_EQ(Cosine(tiny), 1.0);
    // The doubles nearest pi and pi/2 lie off them by pi - fl(pi) and its half.
    EXPECT_EQ(Sine(std::numbers::pi), 0x1.1a62633145c07p-53);
    EXPECT_EQ(Cosine(std::numbers::pi), -1.0);
    EXPECT_EQ(Sine(std::numbers::pi / 2), 1.0);
    EXPECT_EQ(Cosine(std::numbers::pi / 2), 0x1.1a62633145c07p-54);
    for (const double x : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(std::isnan(Sine(x))) << x;
        EXPECT_TRUE(std::isnan(Cosine(x))) << x;
    }
}

// Over a sweep of angles the pair stays on the unit circle to within the rounding of its squares.
TEST(Sine, SineAndCosineLieOnTheUnitCircle) {
    for (double x = -10; x < 10; x += 0.001) {
        const double s = Sine(x);
        const double c = Cosine(x);
        EXPECT_NEAR(s * s + c * c, 1.0, 0x1p-51) << x;
    }
}

} // namespace
