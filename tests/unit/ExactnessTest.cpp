// The exact answers in doubles (Exactness/) held to the same answers in rational arithmetic
// (tests/support/RationalReference.h) over random, near and scene pairs of every program, and
// every disagreement of a test with the exact answer explained by a named cause.
#include "Exactness/Exactness.h"
#include "Exactness/Expansion.h"
#include "tests/support/Pairs.h"
#include "tests/support/RandomPairs.h"
#include "tests/support/RationalReference.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>

namespace {

using Exactness::Cause;
using Exactness::Comparison;

// Pairs of each kind: random, near and scene pairs.
constexpr int32_t RandomCount = 4000;
constexpr uint64_t RandomSeed = 20240624;

std::string Describe(const Comparison& c) {
    return "test " + std::to_string(static_cast<int>(c.TestCollide)) + ", exact " +
           std::to_string(static_cast<int>(c.ExactCollide)) + ", cause " +
           Exactness::CauseName(c.Why) + ", steps " + std::to_string(c.Steps) + ", along " +
           std::to_string(static_cast<int>(c.Deciding.Kind)) + " " +
           std::to_string(c.Deciding.Index) + " " + std::to_string(c.Deciding.Other) + ", margin " +
           std::to_string(c.Deciding.Margin);
}

// The double form gives the rational answer: the same answers and cause, and a deciding
// direction as far apart (or as little overlapping) as the reference's, to rounding.
void ExpectSame(const Comparison& fast, const Comparison& exact, const std::string& where) {
    SCOPED_TRACE(where + "\n  double form: " + Describe(fast) +
                 "\n  rational:    " + Describe(exact));
    ASSERT_TRUE(fast.Certain);
    EXPECT_EQ(fast.TestCollide, exact.TestCollide);
    EXPECT_EQ(fast.ExactCollide, exact.ExactCollide);
    EXPECT_EQ(fast.Why, exact.Why);
    EXPECT_EQ(fast.Steps, exact.Steps);
    const double scale = 1e-9 * (1 + std::fabs(exact.Deciding.Margin));
    EXPECT_NEAR(fast.Deciding.Margin, exact.Deciding.Margin, scale);
    if (fast.Deciding.Kind == exact.Deciding.Kind && fast.Deciding.Index == exact.Deciding.Index &&
        fast.Deciding.Other == exact.Deciding.Other) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(fast.Deciding.Normal[k], exact.Deciding.Normal[k], 1e-9);
        }
        EXPECT_NEAR(fast.Deciding.Offset, exact.Deciding.Offset,
                    1e-9 * (1 + std::fabs(exact.Deciding.Offset)));
    }
}

// Every disagreement has its one named cause.
void ExpectExplained(const Comparison& c, const std::string& where) {
    if (c.TestCollide == c.ExactCollide) {
        EXPECT_EQ(c.Why, Cause::None) << where;
        return;
    }
    EXPECT_NE(c.Why, Cause::None) << where << ": unexplained, " << Describe(c);
    EXPECT_NE(c.Why, Cause::Several) << where << ": " << Describe(c);
}

template <typename Shape, typename Fast, typename Reference>
void ExpectAgreement(const std::vector<Pairs::Pair<Shape>>& pairs, Fast fast, Reference reference,
                     const std::string& set) {
    int disagreements = 0;
    for (size_t n = 0; n < pairs.size(); ++n) {
        const Comparison f = fast(pairs[n].First, pairs[n].Second);
        const Comparison r = reference(pairs[n].First, pairs[n].Second);
        const std::string where = set + " pair " + std::to_string(n);
        ExpectSame(f, r, where);
        ExpectExplained(r, where);
        disagreements += static_cast<int>(r.TestCollide != r.ExactCollide);
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    ::testing::Test::RecordProperty(set, disagreements);
}

// Sums of products of floats, the polynomials the exact answers are made of, against the same
// sums in rationals: floats of every size, and terms that nearly cancel.
TEST(Expansion, SumsOfProductsOfFloatsAreExact) {
    std::mt19937_64 generator(RandomSeed);
    std::uniform_int_distribution<int> exponent(-60, 60);
    std::uniform_real_distribution<double> unit(-1, 1);
    const auto anyFloat = [&]() {
        return static_cast<float>(std::ldexp(unit(generator), exponent(generator)));
    };
    for (int trial = 0; trial < 20000; ++trial) {
        Exactness::Expansion sum;
        mpq_class exact = 0;
        const int terms = 1 + trial % 6;
        for (int t = 0; t < terms; ++t) {
            Exactness::Expansion product(1);
            mpq_class exactProduct = 1;
            for (int f = 0; f < 1 + (trial + t) % 4; ++f) {
                // Every other trial repeats a factor nudged by one unit, so that terms cancel.
                float x = anyFloat();
                if (trial % 2 == 1 && t % 2 == 1 && f == 0) {
                    x = -std::nextafter(x, 2 * x);
                }
                product = product * Exactness::Expansion(x);
                exactProduct *= mpq_class(x);
            }
            sum = t % 2 == 0 ? sum + product : sum - product;
            exact = t % 2 == 0 ? mpq_class(exact + exactProduct) : mpq_class(exact - exactProduct);
        }
        ASSERT_FALSE(sum.Lost());
        ASSERT_EQ(sum.Sign(), sgn(exact)) << "trial " << trial;
        const double value = exact.get_d();
        ASSERT_NEAR(sum.Estimate(), value, 1e-15 * std::fabs(value)) << "trial " << trial;
    }
}

// Each program's pairs: random, near and scene pairs, each set a test of its own.
TEST(Exactness, RandomCirclesAgree) {
    ExpectAgreement(RandomPairs::Circles(RandomSeed, RandomCount), Exactness::CompareCircles,
                    Rational::CompareCircles, "random");
}
TEST(Exactness, NearCirclesAgree) {
    ExpectAgreement(Pairs::NearCircles(Pairs::NearSeed), Exactness::CompareCircles,
                    Rational::CompareCircles, "near");
}
TEST(Exactness, SceneCirclesAgree) {
    ExpectAgreement(Pairs::SceneCircles(Pairs::SceneSeed), Exactness::CompareCircles,
                    Rational::CompareCircles, "scene");
}

TEST(Exactness, RandomAxisRectsAgree) {
    ExpectAgreement(RandomPairs::AxisRects(RandomSeed, RandomCount), Exactness::CompareAxisRects,
                    Rational::CompareAxisRects, "random");
}
TEST(Exactness, NearAxisRectsAgree) {
    ExpectAgreement(Pairs::NearAxisRects(Pairs::NearSeed), Exactness::CompareAxisRects,
                    Rational::CompareAxisRects, "near");
}
TEST(Exactness, SceneAxisRectsAgree) {
    ExpectAgreement(Pairs::SceneAxisRects(Pairs::SceneSeed), Exactness::CompareAxisRects,
                    Rational::CompareAxisRects, "scene");
}

TEST(Exactness, RandomOrientedRectsAgree) {
    ExpectAgreement(RandomPairs::OrientedRects(RandomSeed, RandomCount),
                    Exactness::CompareOrientedRects, Rational::CompareOrientedRects, "random");
}
TEST(Exactness, NearOrientedRectsAgree) {
    ExpectAgreement(Pairs::Shapes(Pairs::NearTiltRects(Pairs::NearSeed)),
                    Exactness::CompareOrientedRects, Rational::CompareOrientedRects, "near");
}
TEST(Exactness, SceneOrientedRectsAgree) {
    ExpectAgreement(Pairs::Shapes(Pairs::SceneTiltRects(Pairs::SceneSeed)),
                    Exactness::CompareOrientedRects, Rational::CompareOrientedRects, "scene");
}

TEST(Exactness, RandomSpheresAgree) {
    ExpectAgreement(RandomPairs::Spheres(RandomSeed, RandomCount), Exactness::CompareSpheres,
                    Rational::CompareSpheres, "random");
}
TEST(Exactness, NearSpheresAgree) {
    ExpectAgreement(Pairs::NearSpheres(Pairs::NearSeed), Exactness::CompareSpheres,
                    Rational::CompareSpheres, "near");
}
TEST(Exactness, SceneSpheresAgree) {
    ExpectAgreement(Pairs::SceneSpheres(Pairs::SceneSeed), Exactness::CompareSpheres,
                    Rational::CompareSpheres, "scene");
}

TEST(Exactness, RandomOrientedBoxesAgree) {
    ExpectAgreement(RandomPairs::Boxes(RandomSeed, RandomCount), Exactness::CompareOrientedBoxes,
                    Rational::CompareOrientedBoxes, "random");
}
TEST(Exactness, UnitCubesAgree) {
    ExpectAgreement(RandomPairs::UnitCubes(RandomSeed, RandomCount),
                    Exactness::CompareOrientedBoxes, Rational::CompareOrientedBoxes, "cubes");
}
TEST(Exactness, NearOrientedBoxesAgree) {
    ExpectAgreement(Pairs::Shapes(Pairs::NearCrates(Pairs::NearSeed)),
                    Exactness::CompareOrientedBoxes, Rational::CompareOrientedBoxes, "near");
}
TEST(Exactness, SceneOrientedBoxesAgree) {
    ExpectAgreement(Pairs::Shapes(Pairs::SceneCrates(Pairs::SceneSeed)),
                    Exactness::CompareOrientedBoxes, Rational::CompareOrientedBoxes, "scene");
}

} // namespace
