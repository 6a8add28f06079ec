// Properties over many seeded random shapes: every collide test is symmetric, the oriented
// tests give the answers of their plain forms, and every explanation takes the test's steps.
#include "Col2D/Col2D.h"
#include "Col3D/Col3D.h"
#include "tests/support/ExplanationCheck.h"
#include "tests/support/Plain.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using DMath::Vec2;
using DMath::Vec3;

// The pass bounds further down are fractions of this count: Trials / 10 is 2000 and Trials * 9 /
// 10 is 18000, so they follow when it changes.
constexpr int Trials = 20000;

// Every draw advances the one generator, so adding, removing or moving a draw changes all the
// shapes after it. A seed repeats its sequence within one build, but the standard leaves the
// distributions' algorithms and the evaluation order of function arguments open, so another
// compiler may draw other shapes. The tests therefore bound rates rather than exact counts.
class RandomShapes {
  public:
    explicit RandomShapes(uint64_t seed) : generator(seed) {}

    float Real(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(generator);
    }
    // Whole numbers make touching and identical extents common, as in the scenes.
    float Whole(int low, int high) {
        // Both ends are included: Whole(0, 9) has ten outcomes, and 0 gives circles of no radius
        // and rectangles of no width.
        return static_cast<float>(std::uniform_int_distribution<int>(low, high)(generator));
    }
    bool Coin() { return std::bernoulli_distribution(0.5)(generator); }

    Col2D::OrientedRect Rect() {
        Col2D::OrientedRect rect{};
        // About half the rectangles are unturned, so in about a quarter of the pairs both are, and
        // their edges can then run parallel and line up.
        const float angle = Coin() ? 0.0f : Real(0, 2);
        Col2D::MakeOrientedRect({Whole(0, 60), Whole(0, 60)}, angle, Whole(0, 30), Whole(0, 30),
                                rect);
        return rect;
    }
    Col3D::OrientedBox Box() {
        Col3D::OrientedBox box{};
        // The first axis turns within the xy plane and is not of unit length: r1 = 0.25 gives
        // (0.25, 0.5, 0). It is never zero, since r1 = 0 gives (0, 1, 0), and it stays at right
        // angles to the second axis, (0, 0, 1).
        const float r1 = Real(0, 1);
        // All centres share the height 3 and lie within 1.5 of the middle in x and z, close enough
        // for boxes of sizes up to 1 to overlap often.
        Col3D::MakeOrientedBox({Real(-1.5f, 1.5f), 3, Real(-1.5f, 1.5f)},
                               {r1, 1 - std::sqrt(r1), 0}, {0, 0, 1}, Real(0, 1), Real(0, 1),
                               Real(0, 1), box);
        return box;
    }

  private:
    std::mt19937_64 generator;
};

TEST(Properties, PlanarTestsAreSymmetric) {
    RandomShapes random(1);
    for (int trial = 0; trial < Trials; ++trial) {
        const Col2D::Circle c1{{random.Whole(0, 40), random.Whole(0, 40)}, random.Whole(0, 9)};
        const Col2D::Circle c2{{random.Whole(0, 40), random.Whole(0, 40)}, random.Whole(0, 9)};
        EXPECT_EQ(Col2D::CirclesCollide(c1, c2), Col2D::CirclesCollide(c2, c1));

        const Vec2 min1{random.Whole(0, 40), random.Whole(0, 40)};
        const Vec2 min2{random.Whole(0, 40), random.Whole(0, 40)};
        // The far corner is the near one plus a whole number from 0 to 19, so the extents are
        // never inverted but may be empty. These sums are exact in float, so shared edges compare
        // equal.
        const Col2D::AxisRect a{min1, {min1.x + random.Whole(0, 19), min1.y + random.Whole(0, 19)}};
        const Col2D::AxisRect b{min2, {min2.x + random.Whole(0, 19), min2.y + random.Whole(0, 19)}};
        EXPECT_EQ(Col2D::AxisRectsCollide(a, b), Col2D::AxisRectsCollide(b, a));

        const Col2D::OrientedRect r1 = random.Rect();
        const Col2D::OrientedRect r2 = random.Rect();
        EXPECT_EQ(Col2D::OrientedRectsCollide(r1, r2), Col2D::OrientedRectsCollide(r2, r1));
    }
}

TEST(Properties, SpatialTestsAreSymmetric) {
    RandomShapes random(2);
    for (int trial = 0; trial < Trials; ++trial) {
        const Col3D::Sphere s1{{random.Real(-2, 2), random.Real(0, 4), random.Real(-2, 2)},
                               random.Real(0.5f, 0.84f)};
        const Col3D::Sphere s2{{random.Real(-2, 2), random.Real(0, 4), random.Real(-2, 2)},
                               random.Real(0.5f, 0.84f)};
        EXPECT_EQ(Col3D::SpheresCollide(s1, s2), Col3D::SpheresCollide(s2, s1));

        const Col3D::OrientedBox b1 = random.Box();
        const Col3D::OrientedBox b2 = random.Box();
        EXPECT_EQ(Col3D::OrientedBoxesCollide(b1, b2), Col3D::OrientedBoxesCollide(b2, b1));
    }
}

// On whole coordinates, where shapes often touch: each explanation, both ways round, takes the
// steps of the test in its order with their figures, and calls a step touching exactly where
// they say so.
TEST(Properties, ExplanationsTakeTheTestsSteps) {
    RandomShapes random(4);
    // Counts steps, not trials, over all five kinds of shape, so one trial can add several.
    int touching = 0;
    // A failed ASSERT here leaves only the lambda, so the trial goes on to its next shapes. Both
    // orders are checked, but only the unswapped explanation adds to the count.
    const auto expect = [&touching](const auto& a, const auto& b, const auto& explanation,
                                    int trial) {
        ASSERT_EQ(ExplanationCheck::Mismatch(a, b), "") << "trial " << trial;
        ASSERT_EQ(ExplanationCheck::Mismatch(b, a), "") << "trial " << trial << ", swapped";
        // Only the first Count entries of Steps are read.
        for (int32_t k = 0; k < explanation.Count; ++k) {
            touching += explanation.Steps[k].Touching ? 1 : 0;
        }
    };
    for (int trial = 0; trial < Trials; ++trial) {
        const Col2D::Circle c1{{random.Whole(0, 40), random.Whole(0, 40)}, random.Whole(0, 9)};
        const Col2D::Circle c2{{random.Whole(0, 40), random.Whole(0, 40)}, random.Whole(0, 9)};
        expect(c1, c2, Col2D::ExplainCirclesCollide(c1, c2), trial);

        const Vec2 min1{random.Whole(0, 40), random.Whole(0, 40)};
        const Vec2 min2{random.Whole(0, 40), random.Whole(0, 40)};
        const Col2D::AxisRect a{min1, {min1.x + random.Whole(0, 19), min1.y + random.Whole(0, 19)}};
        const Col2D::AxisRect b{min2, {min2.x + random.Whole(0, 19), min2.y + random.Whole(0, 19)}};
        expect(a, b, Col2D::ExplainAxisRectsCollide(a, b), trial);

        const Col2D::OrientedRect r1 = random.Rect();
        const Col2D::OrientedRect r2 = random.Rect();
        expect(r1, r2, Col2D::ExplainOrientedRectsCollide(r1, r2), trial);

        // With z at 0 and whole values, exact contact is common: centres 2 apart along x with
        // radii 1 and 1 just meet.
        const Col3D::Sphere s1{{random.Whole(-2, 2), random.Whole(0, 4), 0}, random.Whole(0, 2)};
        const Col3D::Sphere s2{{random.Whole(-2, 2), random.Whole(0, 4), 0}, random.Whole(0, 2)};
        expect(s1, s2, Col3D::ExplainSpheresCollide(s1, s2), trial);

        const Col3D::OrientedBox b1 = random.Box();
        const Col3D::OrientedBox b2 = random.Box();
        expect(b1, b2, Col3D::ExplainOrientedBoxesCollide(b1, b2), trial);
    }
    // Touching must be common, or the property shows little of it.
    EXPECT_GT(touching, Trials / 10);
}

TEST(Properties, OrientedTestsGiveThePlainFormsAnswers) {
    RandomShapes random(3);
    int rectOverlaps = 0;
    int boxOverlaps = 0;
    for (int trial = 0; trial < Trials; ++trial) {
        const Col2D::OrientedRect r1 = random.Rect();
        const Col2D::OrientedRect r2 = random.Rect();
        const bool rects = Col2D::OrientedRectsCollide(r1, r2);
        // The first disagreement ends the test, so the overlap bounds are reached only when every
        // trial agreed.
        ASSERT_EQ(rects, Plain::OrientedRectsCollide(r1, r2)) << "trial " << trial;
        rectOverlaps += rects ? 1 : 0;

        const Col3D::OrientedBox b1 = random.Box();
        const Col3D::OrientedBox b2 = random.Box();
        const bool boxes = Col3D::OrientedBoxesCollide(b1, b2);
        ASSERT_EQ(boxes, Plain::OrientedBoxesCollide(b1, b2)) << "trial " << trial;
        boxOverlaps += boxes ? 1 : 0;
    }
    // Both answers must be common, or the comparison shows little.
    EXPECT_GT(rectOverlaps, Trials / 10);
    EXPECT_LT(rectOverlaps, Trials * 9 / 10);
    // Boxes have a lower floor than rectangles: more than 1000 overlaps in 20000 trials, against
    // more than 2000.
    EXPECT_GT(boxOverlaps, Trials / 20);
    EXPECT_LT(boxOverlaps, Trials * 9 / 10);
}

} // namespace
