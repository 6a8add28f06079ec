/*
 * Holds the vector, interval and colour functions to exact floats: the inputs are picked so that
 * the right result is known to the last bit, and EXPECT_EQ compares without a tolerance. A change
 * in where a value is rounded can therefore fail a test even if the result is still close. Tables
 * put inputs on both sides of each limit, and the interval cases also go through a helper that
 * checks the sequence of tests behind the answer. The tests share only constants, so they can run
 * in any order.
 */
#include "DMath/DMath.h"
#include "tests/support/Plain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace DMath;

const float NearestToTenThousandth = 0.0001f; // just below 0.0001
// No float lies between this and the one above, and 0.0001 falls between them, so the pair shows
// the threshold as tightly as floats can.
const float NextAboveTenThousandth =
    std::nextafter(NearestToTenThousandth, std::numeric_limits<float>::infinity());

TEST(Vec2, LengthsAndDistances) {
    EXPECT_EQ(Vec2LengthSq(Vec2Make(3, 4)), 25.0);
    EXPECT_EQ(Vec2Length(Vec2Make(3, 4)), 5.0);
    const Vec2 a = Vec2Make(1.5, -7.25);
    const Vec2 b = Vec2Make(-3.125, 2);
    // The differences are (4.625, -9.25) and its negative, both exact, and squaring drops the
    // sign, so the two orders must round alike even though the root is irrational.
    EXPECT_EQ(Vec2Distance(a, b), Vec2Distance(b, a));
    EXPECT_EQ(Vec2Distance(a, a), 0.0);
}

TEST(Vec2, ArithmeticRoundsOnceToFloat) {
    // 0.1 as a double rounds to the float 0.1f; the sum is formed in double and rounded once.
    const Vec2 v = Vec2Make(0.1, 1e-10);
    EXPECT_EQ(v.x, 0.1f);
    EXPECT_EQ(v.y, 1e-10f);
    const Vec2 sum = Vec2Add(Vec2Make(1, 2), Vec2Make(0.5, -4));
    EXPECT_EQ(sum.x, 1.5f);
    EXPECT_EQ(sum.y, -2.0f);
    const Vec2 difference = Vec2Sub(Vec2Make(1, 2), Vec2Make(0.5, -4));
    EXPECT_EQ(difference.x, 0.5f);
    EXPECT_EQ(difference.y, 6.0f);
    const Vec2 scaled = Vec2Scale(Vec2Make(3, -1), 1.0 / 3.0);
    EXPECT_EQ(scaled.x, 1.0f); // 3 times the double nearest 1/3 rounds to exactly 1
    EXPECT_EQ(scaled.y, -1.0f / 3.0f);
}

TEST(Vec2, NormalizeKeepsTheThreshold) {
    struct Case {
        Vec2 v;
        Vec2 expected;
    };
    // A vector whose length does not pass 0.0001 becomes zero instead of being scaled up:
    // (0.00005, 0.00005) has length about 0.00007.
    const Case cases[] = {
        {Vec2Make(3, 4), {0.6f, 0.8f}},
        {Vec2Make(0, 0), {0, 0}},
        {Vec2Make(0.00005, 0.00005), {0, 0}},
        {Vec2Make(0.0001, 0), {0, 0}}, // the float nearest 0.0001 lies below it
        {Vec2Make(0.0002, 0), {1, 0}},
        {{NextAboveTenThousandth, 0}, {1, 0}},
        {Vec2Make(0, -7), {0, -1}},
    };
    for (const Case& c : cases) {
        const Vec2 n = Vec2Normalize(c.v);
        EXPECT_EQ(n.x, c.expected.x) << c.v.x << ", " << c.v.y;
        EXPECT_EQ(n.y, c.expected.y) << c.v.x << ", " << c.v.y;
    }
}

TEST(Intervals, OpenRangeExcludesBothBounds) {
    EXPECT_FALSE(InOpenRange(5, 5, 10));
    EXPECT_FALSE(InOpenRange(10, 5, 10));
    EXPECT_TRUE(InOpenRange(7, 5, 10));
    // Bounds given in reverse make an empty range and are not swapped: 7 is not above 10.
    EXPECT_FALSE(InOpenRange(7, 10, 5));
}

// IntervalsOverlap tells its listener of the tests it makes, in the order written down plainly
// (Plain::IntervalTries), and answers what the last one found.
void ExpectTheTestsOrder(float min1, float max1, float min2, float max2) {
    struct Heard {
        std::vector<Plain::IntervalTry> tests;
        bool operator()(IntervalTest test, bool held, int32_t /*line*/ = 0) {
            // The axis is X only to match the one passed to IntervalTries below; the comparison
            // reads just Test and Holds.
            tests.push_back({Col2D::Axis::X, test, held});
            return held;
        }
    } heard;
    const bool overlap = IntervalsOverlap(min1, max1, min2, max2, heard);
    std::vector<Plain::IntervalTry> tries;
    EXPECT_EQ(overlap, Plain::IntervalTries(Col2D::Axis::X, min1, max1, min2, max2, tries));
    // This must stop the helper on a mismatch, since the loop below indexes both lists by the
    // length of one. It returns from the helper only, so the caller's remaining cases still run.
    ASSERT_EQ(heard.tests.size(), tries.size()) << min1 << ", " << max1 << ", " << min2;
    for (size_t k = 0; k < tries.size(); ++k) {
        EXPECT_EQ(heard.tests[k].Test, tries[k].Test) << k;
        EXPECT_EQ(heard.tests[k].Holds, tries[k].Holds) << k;
    }
    EXPECT_EQ(heard.tests.back().Holds, overlap);
}

TEST(Intervals, OverlapIsStrictAndSymmetric) {
    struct Case {
        float min1, max1, min2, max2;
        bool overlap;
    };
    // Each row's answer is that of min1 < max2 && min2 < max1. Asking whether the greater min is
    // below the lesser max would differ for {5, 5, 0, 10}: that compares 5 < 5, yet the point
    // counts as overlapping. Looking only for an endpoint strictly inside the other interval would
    // miss {0, 10, 0, 10}.
    const Case cases[] = {
        {0, 10, 0, 10, true}, // identical intervals of positive length overlap
        {2, 8, 2, 8, true},   {0, 10, 10, 20, false}, // touching
        {0, 10, 2, 8, true},  {0, 10, 0, 5, true},    // a shared endpoint, but 5 lies inside
        {5, 5, 0, 10, true},                          // a single point inside
        {5, 5, 5, 5, false},                          // equal single points
        {5, 5, 5, 10, false}, {0, 10, 3, 20, true},   {0, 10, 11, 20, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntervalsOverlap(c.min1, c.max1, c.min2, c.max2), c.overlap)
            << "[" << c.min1 << ", " << c.max1 << "] [" << c.min2 << ", " << c.max2 << "]";
        EXPECT_EQ(IntervalsOverlap(c.min2, c.max2, c.min1, c.max1), c.overlap)
            << "swapped [" << c.min1 << ", " << c.max1 << "] [" << c.min2 << ", " << c.max2 << "]";
        // Both argument orders are replayed, because swapping the intervals keeps the answer but
        // may change which tests are made on the way to it.
        ExpectTheTestsOrder(c.min1, c.max1, c.min2, c.max2);
        ExpectTheTestsOrder(c.min2, c.max2, c.min1, c.max1);
    }
}

TEST(Vec3, Arithmetic) {
    const Vec3 a = Vec3Make(1, 2, 3);
    const Vec3 b = Vec3Make(-4, 0.5f, 8);
    const Vec3 sum = Vec3Add(a, b);
    EXPECT_EQ(sum.x, -3);
    EXPECT_EQ(sum.y, 2.5f);
    EXPECT_EQ(sum.z, 11);
    const Vec3 difference = Vec3Sub(a, b);
    EXPECT_EQ(difference.x, 5);
    EXPECT_EQ(difference.y, 1.5f);
    EXPECT_EQ(difference.z, -5);
    const Vec3 scaled = Vec3Scale(a, -0.5f);
    EXPECT_EQ(scaled.x, -0.5f);
    EXPECT_EQ(scaled.z, -1.5f);
    EXPECT_EQ(Vec3Dot(a, b), 21.0f);

    Vec3 stored = a;
    stored = Vec3Add(stored, b); // a result may be stored over an input
    EXPECT_EQ(stored.x, sum.x);
    EXPECT_EQ(stored.y, sum.y);
    EXPECT_EQ(stored.z, sum.z);
}

TEST(Vec3, CrossIsRightHanded) {
    const Vec3 z = Vec3Cross(Vec3Make(1, 0, 0), Vec3Make(0, 1, 0));
    EXPECT_EQ(z.x, 0);
    EXPECT_EQ(z.y, 0);
    EXPECT_EQ(z.z, 1);
    const Vec3 minusZ = Vec3Cross(Vec3Make(0, 1, 0), Vec3Make(1, 0, 0));
    EXPECT_EQ(minusZ.z, -1);
    const Vec3 v = Vec3Make(0.3f, -2, 7);
    // Each component subtracts a product from the same product with its factors swapped, so zero
    // needs both to round alike. 7 * 0.3f is not exact in float; fusing one product with the
    // subtraction would leave a remainder in y.
    const Vec3 self = Vec3Cross(v, v);
    EXPECT_EQ(self.x, 0);
    EXPECT_EQ(self.y, 0);
    EXPECT_EQ(self.z, 0);
}

TEST(Vec3, LengthsRoundTheSquareFirst) {
    EXPECT_EQ(Vec3Length(Vec3Make(3, 4, 12)), 13.0f);
    EXPECT_EQ(Vec3LengthSq(Vec3Make(3, 4, 12)), 169.0f);
    const Vec3 a = Vec3Make(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(Vec3Distance(a, a), 0.0f);
    // The root of the 32-bit squared length, rounded again: here one step above the float
    // nearest the exact length, 0x1.43d136p-2.
    EXPECT_EQ(Vec3Length(Vec3Make(0.3f, 0.1f, 0)), 0x1.43d138p-2f);
}

TEST(Vec3, NormalizeKeepsTheThreshold) {
    struct Case {
        Vec3 v;
        Vec3 expected;
    };
    // The middle rows also show that rounding the square before the root does not carry a length
    // across the threshold. A float times its rounded reciprocal need not give 1 in general, so
    // {1, 0, 0} is a real demand on that row.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0.00005f, 0, 0}, {0, 0, 0}},
        {{NearestToTenThousandth, 0, 0}, {0, 0, 0}},
        {{NextAboveTenThousandth, 0, 0}, {1, 0, 0}},
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
    };
    for (const Case& c : cases) {
        const Vec3 n = Vec3Normalize(c.v);
        EXPECT_EQ(n.x, c.expected.x) << c.v.x;
        EXPECT_EQ(n.y, c.expected.y) << c.v.x;
        EXPECT_EQ(n.z, c.expected.z) << c.v.x;
    }
    // Multiplied by the rounded reciprocal, not divided by the length: 3 / length would give
    // 0x1.cf1f14p-1.
    EXPECT_EQ(Vec3Normalize(Vec3Make(3, 1, 1)).x, 0x1.cf1f16p-1f);
}

TEST(IndexColour, FirstItemsAndTheWrap) {
    struct Case {
        int32_t i;
        int32_t red, green, blue; // numerators over 177
    };
    // The numerators are the remainders by 177 of (i + 1), (i + 2) and (i + 3) times 1000000: one
    // million leaves 127, two 77, three 27, four 154. So the green of one index is the red of the
    // next.
    const Case cases[] = {
        {0, 127, 77, 27},
        {1, 77, 27, 154},
        // (2147 + 1) * 1000000 wraps to -2146967296 in 32 bits; the remainder keeps its sign.
        {2147, -130, -3, -53},
    };
    for (const Case& c : cases) {
        const Vec3 colour = IndexColour(c.i);
        EXPECT_EQ(colour.x, static_cast<float>(c.red / 177.0)) << c.i;
        EXPECT_EQ(colour.y, static_cast<float>(c.green / 177.0)) << c.i;
        EXPECT_EQ(colour.z, static_cast<float>(c.blue / 177.0)) << c.i;
    }
    // Even i + 1 leaves the 32-bit range here. No colour is checked, only that the call comes back
    // without a fatal test failure.
    EXPECT_NO_FATAL_FAILURE(IndexColour(std::numeric_limits<int32_t>::max()));
}

} // namespace
