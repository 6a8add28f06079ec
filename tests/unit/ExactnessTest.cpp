// The exact answers in doubles (Exactness/) held to the same answers in rational arithmetic
// (tests/support/RationalReference.h) over random, near and scene pairs of every program, and
// every disagreement of a test with the exact answer explained by a named cause.
#include "Exactness/Exactness.h"
#include "Exactness/Cases.h"
#include "Exactness/Expansion.h"
#include "tests/support/Pairs.h"
#include "tests/support/RandomPairs.h"
#include "tests/support/RationalReference.h"
#include "tests/unit/ExactnessFoundPairs.h"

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

// The rational reference gives a pair the stated answers and cause, and the double form the
// reference's comparison.
template <typename Shape, typename Fast, typename Reference>
void ExpectCase(const char* name, const Shape& first, const Shape& second,
                const Exactness::Verdicts& expected, Fast fast, Reference reference) {
    const Comparison exact = reference(first, second);
    SCOPED_TRACE(std::string(name) + ": " + Describe(exact));
    EXPECT_EQ(exact.TestCollide, expected.TestCollide);
    EXPECT_EQ(exact.ExactCollide, expected.ExactCollide);
    EXPECT_EQ(exact.Why, expected.Why);
    ExpectSame(fast(first, second), exact, name);
}

// The pages' cases, and more made by hand or found, a pair or more for each cause.
TEST(ExactnessCauses, CirclesByHand) {
    for (const Exactness::CircleCase& c : Exactness::CircleCases()) {
        ExpectCase(c.Name, c.First, c.Second, c.Expected, Exactness::CompareCircles,
                   Rational::CompareCircles);
    }
    // The sum of a huge radius and a tiny one, rounded to a double, is the huge one alone.
    ExpectCase("A radius's sum rounded", Col2D::Circle{{0, 0}, 1e9f},
               Col2D::Circle{{1e9f, 0}, 0x1p-30f}, {false, true, Cause::RadiusSumRounding},
               Exactness::CompareCircles, Rational::CompareCircles);
}

TEST(ExactnessCauses, AxisRectsByHand) {
    for (const Exactness::AxisRectCase& c : Exactness::AxisRectCases()) {
        ExpectCase(c.Name, c.First, c.Second, c.Expected, Exactness::CompareAxisRects,
                   Rational::CompareAxisRects);
    }
    // A rectangle of no width inside another: no line has them on opposite sides.
    ExpectCase("A line inside a rectangle", Col2D::AxisRect{{5, 2}, {5, 8}},
               Col2D::AxisRect{{0, 0}, {10, 10}}, {true, true, Cause::None},
               Exactness::CompareAxisRects, Rational::CompareAxisRects);
}

TEST(ExactnessCauses, OrientedRectsByHand) {
    for (const Exactness::OrientedRectCase& c : Exactness::OrientedRectCases()) {
        ExpectCase(c.Name, Exactness::Built(c.First), Exactness::Built(c.Second), c.Expected,
                   Exactness::CompareOrientedRects, Rational::CompareOrientedRects);
    }
}

TEST(ExactnessCauses, SpheresByHand) {
    for (const Exactness::SphereCase& c : Exactness::SphereCases()) {
        ExpectCase(c.Name, c.First, c.Second, c.Expected, Exactness::CompareSpheres,
                   Rational::CompareSpheres);
    }
}

TEST(ExactnessCauses, OrientedBoxesByHand) {
    for (const Exactness::OrientedBoxCase& c : Exactness::OrientedBoxCases()) {
        ExpectCase(c.Name, Exactness::Built(c.First), Exactness::Built(c.Second), c.Expected,
                   Exactness::CompareOrientedBoxes, Rational::CompareOrientedBoxes);
    }
    const Exactness::Crate cube{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 1, 1}};
    // A cube turned a quarter about z, its edge 0.00002 past the first cube's face x = 0.5,
    // whose stored plane lies 0.00015 beyond it: only a plane on the corners parts them.
    Col3D::OrientedBox pushed = Exactness::Built(cube);
    pushed.Planes[0].D = -0.50015f;
    const Col3D::OrientedBox turned =
        Exactness::Built({{0.50002f + 0.70710678f, 0, 0}, {1, 1, 0}, {0, 0, 1}, {1, 1, 1}});
    ExpectCase("A stored plane off its corners", pushed, turned,
               {true, false, Cause::PlaneRounding}, Exactness::CompareOrientedBoxes,
               Rational::CompareOrientedBoxes);
    // A cube whose corner 7, (-0.5, -0.5, -0.5), is pushed in: a small cube by it lies past the
    // hull's cut, along no direction of the box the other corners span.
    Col3D::OrientedBox cut = Exactness::Built({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}});
    cut.Corners[7] = {-0.4f, -0.4f, -0.4f};
    const Col3D::OrientedBox small =
        Exactness::Built({{-0.47f, -0.47f, -0.47f}, {1, 0, 0}, {0, 0, 1}, {0.05f, 0.05f, 0.05f}});
    ExpectCase("A corner pushed in", cut, small, {true, false, Cause::NotQuiteTheShape},
               Exactness::CompareOrientedBoxes, Rational::CompareOrientedBoxes);
    ExpectCase("A corner's distance rounded", FoundPairs::BoxDistanceRoundingFirst,
               FoundPairs::BoxDistanceRoundingSecond, {false, true, Cause::DistanceRounding},
               Exactness::CompareOrientedBoxes, Rational::CompareOrientedBoxes);
    ExpectCase("Several causes at once", FoundPairs::BoxSeveralCausesFirst,
               FoundPairs::BoxSeveralCausesSecond, {false, true, Cause::Several},
               Exactness::CompareOrientedBoxes, Rational::CompareOrientedBoxes);
}

// The box test's known limit: the two boxes of the edge-against-edge example are parted by a
// direction across an edge of each, about 0.5 wide, which a page draws as a plane.
TEST(ExactnessCauses, EdgeAgainstEdgeIsPartedAcrossAnEdgeOfEach) {
    const Exactness::OrientedBoxCase& example = Exactness::OrientedBoxCases()[0];
    const Comparison c = Rational::CompareOrientedBoxes(Exactness::Built(example.First),
                                                        Exactness::Built(example.Second));
    EXPECT_EQ(c.Deciding.Kind, Exactness::Along::EdgeCross);
    EXPECT_NEAR(c.Deciding.Margin, 0.5, 0.1);
}

// The box directions, with the hull tried only where rounding could matter, give the answer
// of every direction that could part two hulls of eight corners: on unit cubes, a quarter of
// them near the box test's limit, and on pairs a hair's breadth from contact.
TEST(ExactnessCauses, BoxDirectionsPartWhatTheHullsPart) {
    auto pairs = RandomPairs::UnitCubes(RandomSeed + 1, 120);
    const auto near = Pairs::Shapes(Pairs::NearCrates(Pairs::NearSeed));
    pairs.insert(pairs.end(), near.begin(), near.begin() + 40);
    int edgeOnly = 0;
    for (size_t n = 0; n < pairs.size(); ++n) {
        const Comparison c = Rational::CompareOrientedBoxes(pairs[n].First, pairs[n].Second);
        EXPECT_EQ(c.ExactCollide, Rational::HullsOverlap(pairs[n].First, pairs[n].Second))
            << "pair " << n << ": " << Describe(c);
        edgeOnly += static_cast<int>(c.Why == Cause::EdgeAgainstEdge);
    }
    ::testing::Test::RecordProperty("edge_against_edge", edgeOnly);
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
