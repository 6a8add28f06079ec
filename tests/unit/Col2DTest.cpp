#include "Col2D/Col2D.h"
#include "tests/support/ExplanationCheck.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using namespace Col2D;
using DMath::Vec2Make;

// The angle is in radians. The centre is given in double and rounded to float, which near 120
// still resolves about 0.000008, fine enough for the depth of 0.00005 tested below.
OrientedRect Rect(double x, double y, float angle, float width, float height) {
    OrientedRect rect{};
    MakeOrientedRect(Vec2Make(x, y), angle, width, height, rect);
    return rect;
}

// Circles collide when the distance is less than the sum of the radii: 10 < 10 fails for the
// touching pair, 10 < 10.5 holds for the next. Two equal points fail too, as 0 < 0.
TEST(Circles, OverlapIsStrict) {
    struct Case {
        Circle a, b;
        bool collide;
    };
    const Case cases[] = {
        {{{0, 0}, 5}, {{10, 0}, 5}, false},                                          // touching
        {{{0, 0}, 5}, {{10, 0}, 5.5f}, true},      {{{0, 0}, 5}, {{0, 0}, 7}, true}, // concentric
        {{{3, 4}, 2}, {{3, 4}, 2}, true},          // an identical copy
        {{{3, 4}, 0}, {{3, 4}, 0}, false},         // two points
        {{{0, 0}, 10}, {{2, 1}, 3}, true},         // wholly inside
        {{{100, 100}, 5}, {{106, 108}, 5}, false}, // 10 apart along a 3-4-5 diagonal
        {{{0, 0}, 1}, {{100, 0}, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CirclesCollide(c.a, c.b), c.collide) << c.b.Centre.x << ", " << c.b.Centre.y;
        EXPECT_EQ(CirclesCollide(c.b, c.a), c.collide) << c.b.Centre.x << ", " << c.b.Centre.y;
        EXPECT_EQ(ExplanationCheck::Mismatch(c.a, c.b), "") << c.b.Centre.x;
        EXPECT_EQ(ExplanationCheck::Mismatch(c.b, c.a), "") << c.b.Centre.x;
    }
}

TEST(AxisRects, OverlapIsStrict) {
    struct Case {
        AxisRect a, b;
        bool collide;
    };
    // Both axes must overlap by more than a point. Identical extents need their own rows: neither
    // has an endpoint strictly inside the other, so a test that looked just for such an endpoint
    // would miss them.
    const Case cases[] = {
        {{{0, 0}, {10, 10}}, {{10, 0}, {20, 10}}, false},  // a shared edge
        {{{0, 0}, {10, 10}}, {{10, 10}, {20, 20}}, false}, // a shared corner
        {{{0, 0}, {10, 10}}, {{5, 5}, {15, 15}}, true},
        {{{0, 0}, {10, 10}}, {{2, 2}, {8, 8}}, true},   // inside
        {{{0, 4}, {10, 6}}, {{4, 0}, {6, 10}}, true},   // a cross
        {{{0, 0}, {10, 10}}, {{0, 0}, {10, 10}}, true}, // identical
        {{{0, 0}, {10, 10}}, {{0, 5}, {10, 15}}, true}, // the same x extent
        {{{0, 0}, {10, 10}}, {{1, 5}, {10, 15}}, true},
        {{{0, 0}, {10, 10}}, {{20, 20}, {30, 30}}, false},
        {{{5, 5}, {5, 5}}, {{5, 5}, {5, 5}}, false}, // two equal points
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AxisRectsCollide(c.a, c.b), c.collide) << c.b.Min.x << ", " << c.b.Min.y;
        EXPECT_EQ(AxisRectsCollide(c.b, c.a), c.collide) << c.b.Min.x << ", " << c.b.Min.y;
        EXPECT_EQ(ExplanationCheck::Mismatch(c.a, c.b), "") << c.b.Min.x << ", " << c.b.Min.y;
        EXPECT_EQ(ExplanationCheck::Mismatch(c.b, c.a), "") << c.b.Min.x << ", " << c.b.Min.y;
    }
}

TEST(EdgeLines, SignConvention) {
    // Edge 0 of the rectangle (110, 105), (90, 105), (90, 95), (110, 95).
    float nx = 0;
    float ny = 0;
    float d = 0;
    // The edge runs in direction (-1, 0) and its normal is (0, -1), the direction turned a
    // quarter. With d = 105 the distance of (100, 100) is 0 * 100 - 1 * 100 + 105 = 5, positive on
    // the rectangle's inner side.
    EdgeLine({110, 105}, {90, 105}, nx, ny, d);
    EXPECT_EQ(nx, 0);
    EXPECT_EQ(ny, -1);
    EXPECT_EQ(d, 105);
    EXPECT_EQ(EdgeLineDistance({100, 100}, {110, 105}, {90, 105}), 5);

    // An edge shorter than 0.0001 has the zero normal: every point lies on it.
    EdgeLine({1, 1}, {1.00005f, 1}, nx, ny, d);
    // ny and d still held -1 and 105 from the first call, so reading 0 here shows that a short
    // edge overwrites them.
    EXPECT_EQ(nx, 0);
    EXPECT_EQ(ny, 0);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(EdgeLineDistance({50, -3}, {1, 1}, {1.00005f, 1}), 0);
}

TEST(EdgeLines, ClassifyRectByCornersBeyondTheBand) {
    const Vec2 A{0, 0};
    const Vec2 B{-10, 0}; // normal (0, -1): the positive side is y < 0
    // Corners are set directly, so that y keeps its exact float and no rounding in
    // MakeOrientedRect shifts it across the band.
    const auto box = [](float y1, float y2) {
        return OrientedRect{{{0, y1}, {1, y1}, {1, y2}, {0, y2}}};
    };
    struct Case {
        OrientedRect rect;
        int32_t side;
    };
    // The distance here is -y, and a corner counts when it is more than 0.0001 from the line.
    // Corners on both sides give 0, on the positive side alone 1, and anything else -1, even when
    // no corner counts at all.
    const Case cases[] = {
        {box(-5, 5), 0},                // across
        {box(-5, -1), 1},               // wholly on the positive side
        {box(-5, 0.00009f), 1},         // positive but for corners in the band
        {box(1, 5), -1},                // wholly on the negative side
        {box(-0.00009f, 0.00009f), -1}, // all corners within the band
        {box(0.0001f, -0.0001f), -1},   // corners at the band's edge count for neither side
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyRect(A, B, c.rect), c.side) << c.rect.Corners[0].y;
    }
}

TEST(OrientedRects, EdgeLineTest) {
    const float quarter = std::numbers::pi_v<float> / 2;
    struct Case {
        const char* name;
        OrientedRect a, b;
        bool collide;
    };
    // At 119.99995 the second rectangle reaches 0.00005 past the line x = 110, inside the band, so
    // the line still separates; at 119.999 it reaches 0.001 and straddles. The turned squares have
    // overlapping bounding boxes, but their centres are about 22.6 apart along an edge normal and
    // the half sizes add up to 20. A point's own edges have zero normals and put both shapes on
    // side -1, so the other rectangle's edges decide.
    const Case cases[] = {
        {"an exact copy", Rect(100, 100, 0.7f, 20, 10), Rect(100, 100, 0.7f, 20, 10), true},
        {"small inside large", Rect(100, 100, 1.1f, 4, 3), Rect(101, 99, 0.3f, 50, 40), true},
        {"a shared edge line", Rect(100, 100, 0, 20, 10), Rect(120, 100, 0, 20, 10), false},
        {"depth 0.00005", Rect(100, 100, 0, 20, 10), Rect(119.99995, 100, 0, 20, 10), false},
        {"depth 0.001", Rect(100, 100, 0, 20, 10), Rect(119.999, 100, 0, 20, 10), true},
        {"a plus sign", Rect(200, 200, 0, 100, 4), Rect(200, 200, quarter, 100, 4), true},
        {"far apart", Rect(10, 10, 0.2f, 20, 10), Rect(400, 300, 1.3f, 20, 10), false},
        {"turned, apart", Rect(100, 100, 0.785f, 20, 20), Rect(116, 116, 0.785f, 20, 20), false},
        {"a point inside", Rect(50, 50, 0, 0, 0), Rect(50, 50, 0.4f, 20, 20), true},
        {"a point outside", Rect(50, 50, 0, 0, 0), Rect(50, 60.001, 0, 20, 20), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OrientedRectsCollide(c.a, c.b), c.collide) << c.name;
        EXPECT_EQ(OrientedRectsCollide(c.b, c.a), c.collide) << c.name << ", swapped";
        EXPECT_EQ(ExplanationCheck::Mismatch(c.a, c.b), "") << c.name;
        EXPECT_EQ(ExplanationCheck::Mismatch(c.b, c.a), "") << c.name << ", swapped";
    }
}

TEST(Explanations, PlanarFigures) {
    const CirclesExplanation overlapping = ExplainCirclesCollide({{0, 0}, 5}, {{6, 8}, 5.5f});
    ASSERT_EQ(overlapping.Count, 1);
    EXPECT_EQ(overlapping.Steps[0].Distance, 10);
    EXPECT_EQ(overlapping.Steps[0].RadiusSum, 10.5);
    EXPECT_TRUE(overlapping.Steps[0].Holds);
    EXPECT_FALSE(overlapping.Steps[0].Touching);
    EXPECT_TRUE(overlapping.Collide);
    const CirclesExplanation touching = ExplainCirclesCollide({{0, 0}, 5}, {{6, 8}, 5});
    EXPECT_FALSE(touching.Steps[0].Holds);
    EXPECT_TRUE(touching.Steps[0].Touching);
    EXPECT_FALSE(touching.Collide);

    // Apart on x: the five tests there fail, and the test never looks at the y extents.
    const AxisRectsExplanation apart =
        ExplainAxisRectsCollide({{0, 0}, {10, 10}}, {{20, 5}, {30, 15}});
    EXPECT_EQ(apart.X.Min1, 0);
    EXPECT_EQ(apart.X.Max1, 10);
    EXPECT_EQ(apart.X.Min2, 20);
    EXPECT_EQ(apart.X.Max2, 30);
    EXPECT_EQ(apart.Y.Min2, 5);
    ASSERT_EQ(apart.Count, 5);
    for (int32_t k = 0; k < apart.Count; ++k) {
        EXPECT_EQ(apart.Steps[k].Along, Axis::X) << k;
        EXPECT_EQ(apart.Steps[k].Test, static_cast<DMath::IntervalTest>(k)) << k;
        EXPECT_FALSE(apart.Steps[k].Holds) << k;
        EXPECT_FALSE(apart.Steps[k].Touching) << k;
    }
    EXPECT_FALSE(apart.Collide);

    // The same x extent: no end lies strictly inside the other, every end meets one, and the
    // identical rule says they overlap; on y the first's upper end lies inside the second's.
    const AxisRectsExplanation sameX =
        ExplainAxisRectsCollide({{0, 0}, {10, 10}}, {{0, 5}, {10, 15}});
    ASSERT_EQ(sameX.Count, 7);
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_FALSE(sameX.Steps[k].Holds) << k;
        EXPECT_TRUE(sameX.Steps[k].Touching) << k;
    }
    EXPECT_EQ(sameX.Steps[4].Test, DMath::IntervalTest::Identical);
    EXPECT_TRUE(sameX.Steps[4].Holds);
    EXPECT_FALSE(sameX.Steps[4].Touching);
    EXPECT_EQ(sameX.Steps[5].Along, Axis::Y);
    EXPECT_FALSE(sameX.Steps[5].Holds);
    EXPECT_EQ(sameX.Steps[6].Test, DMath::IntervalTest::Max1InSecond);
    EXPECT_TRUE(sameX.Steps[6].Holds);
    EXPECT_TRUE(sameX.Collide);

    // A shared edge at x = 10: the first's upper end and the second's lower end meet, which the
    // strict ranges leave out, so the x extents touch and do not overlap.
    const AxisRectsExplanation edge =
        ExplainAxisRectsCollide({{0, 0}, {10, 10}}, {{10, 0}, {20, 10}});
    ASSERT_EQ(edge.Count, 5);
    const bool touches[5] = {false, true, true, false, false};
    for (int32_t k = 0; k < edge.Count; ++k) {
        EXPECT_EQ(edge.Steps[k].Touching, touches[k]) << k;
    }
    EXPECT_FALSE(edge.Collide);

    // Two equal points: every end meets, and the identical rule finds no length.
    const AxisRectsExplanation points = ExplainAxisRectsCollide({{5, 5}, {5, 5}}, {{5, 5}, {5, 5}});
    ASSERT_EQ(points.Count, 5);
    EXPECT_TRUE(points.Steps[4].Touching);
    EXPECT_FALSE(points.Steps[4].Holds);
}

TEST(Explanations, EdgeLinesInTheTestsOrder) {
    // Side by side on the line x = 110: the first's edge facing the second is edge 3, from
    // (110, 95) to (110, 105). The test tries it first, and it separates them at once; the
    // second's corners on the line lie in the tolerance band, so they touch along it.
    const OrientedRectsExplanation sideBySide =
        ExplainOrientedRectsCollide(Rect(100, 100, 0, 20, 10), Rect(120, 100, 0, 20, 10));
    ASSERT_EQ(sideBySide.Count, 1);
    EXPECT_FALSE(sideBySide.Collide);
    const EdgeLineStep& edge3 = sideBySide.Steps[0];
    EXPECT_EQ(edge3.Owner, DMath::Whose::First);
    EXPECT_EQ(edge3.Edge, 3);
    EXPECT_EQ(edge3.Normal.x, -1);
    EXPECT_EQ(edge3.Normal.y, 0);
    EXPECT_EQ(edge3.D, 110);
    const float firstDistances[4] = {0, 20, 20, 0};
    const float secondDistances[4] = {-20, 0, 0, -20};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(edge3.FirstDistances[k], firstDistances[k]) << k;
        EXPECT_EQ(edge3.SecondDistances[k], secondDistances[k]) << k;
    }
    EXPECT_EQ(edge3.FirstSide, 1);
    EXPECT_EQ(edge3.SecondSide, -1);
    EXPECT_TRUE(edge3.Holds);
    EXPECT_TRUE(edge3.Touching);

    // Far off along the diagonal: edge 0 would be the first of the fixed order to separate
    // them, but the test tries the facing edge 3 first, which separates them too, with a gap.
    const OrientedRectsExplanation diagonal =
        ExplainOrientedRectsCollide(Rect(100, 100, 0, 20, 10), Rect(200, 180, 0, 20, 10));
    ASSERT_EQ(diagonal.Count, 1);
    EXPECT_EQ(diagonal.Steps[0].Edge, 3);
    EXPECT_TRUE(diagonal.Steps[0].Holds);
    EXPECT_FALSE(diagonal.Steps[0].Touching);

    // Against the first's edge y = 105, shifted to the right: the facing edges, x = 110 of the
    // first and x = 102 of the second, have the other across them, so the test goes on to its
    // loop, where the first's edge 0, along y = 105, separates them, touching.
    const OrientedRectsExplanation resting =
        ExplainOrientedRectsCollide(Rect(100, 100, 0, 20, 10), Rect(112, 110, 0, 20, 10));
    ASSERT_EQ(resting.Count, 3);
    EXPECT_EQ(resting.Steps[0].Owner, DMath::Whose::First);
    EXPECT_EQ(resting.Steps[0].Edge, 3);
    EXPECT_EQ(resting.Steps[0].SecondSide, 0);
    EXPECT_EQ(resting.Steps[1].Owner, DMath::Whose::Second);
    EXPECT_EQ(resting.Steps[1].Edge, 1);
    EXPECT_EQ(resting.Steps[1].FirstSide, 0);
    EXPECT_EQ(resting.Steps[2].Owner, DMath::Whose::First);
    EXPECT_EQ(resting.Steps[2].Edge, 0);
    EXPECT_TRUE(resting.Steps[2].Holds);
    EXPECT_TRUE(resting.Steps[2].Touching);
    EXPECT_FALSE(resting.Collide);
    // Three lines of the code: the two facing tries and the loop's try of the first's edges.
    EXPECT_NE(resting.Steps[0].Line, resting.Steps[1].Line);
    EXPECT_NE(resting.Steps[0].Line, resting.Steps[2].Line);
    EXPECT_NE(resting.Steps[1].Line, resting.Steps[2].Line);

    // A plus sign: each rectangle straddles the other's long edge lines, none separates, and
    // the test tries all eight.
    const float quarter = std::numbers::pi_v<float> / 2;
    const OrientedRectsExplanation plus =
        ExplainOrientedRectsCollide(Rect(200, 200, 0, 100, 4), Rect(200, 200, quarter, 100, 4));
    ASSERT_EQ(plus.Count, EdgeLineCount);
    bool seenEdge0 = false;
    for (const EdgeLineStep& step : plus.Steps) {
        EXPECT_FALSE(step.Holds);
        if (step.Owner == DMath::Whose::First && step.Edge == 0) {
            EXPECT_EQ(step.FirstSide, 1);
            EXPECT_EQ(step.SecondSide, 0);
            seenEdge0 = true;
        }
    }
    EXPECT_TRUE(seenEdge0);
    EXPECT_TRUE(plus.Collide);
}

TEST(OrientedRects, MadeRectsLieOnThePositiveSideOfTheirEdges) {
    const OrientedRect upright = Rect(100, 100, 0, 20, 10);
    const Vec2 expected[4] = {{110, 105}, {90, 105}, {90, 95}, {110, 95}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(upright.Corners[k].x, expected[k].x) << k;
        EXPECT_EQ(upright.Corners[k].y, expected[k].y) << k;
    }

    const OrientedRect turned = Rect(0, 0, std::numbers::pi_v<float> / 2, 20, 10);
    const Vec2 turnedExpected[4] = {{-5, 10}, {-5, -10}, {5, -10}, {5, 10}};
    for (int k = 0; k < 4; ++k) {
        // The float nearest a quarter turn is not exact, so its cosine is not quite 0 and the
        // corners are compared with a tolerance.
        EXPECT_NEAR(turned.Corners[k].x, turnedExpected[k].x, 1e-5) << k;
        EXPECT_NEAR(turned.Corners[k].y, turnedExpected[k].y, 1e-5) << k;
    }

    for (const float angle : {0.0f, 0.3f, 1.0f, 1.9999f, 3.0f, -2.0f}) {
        const OrientedRect rect = Rect(320, 240, angle, 29, 10);
        for (int i = 0; i < 4; ++i) {
            // Two corners lie on the edge itself and may round to either side by a few float
            // steps, about 0.00003 each at this position; the band absorbs that and the opposite
            // two corners decide. Winding the corners the other way would flip the normals and
            // give -1.
            EXPECT_EQ(ClassifyRect(rect.Corners[i], rect.Corners[(i + 1) % 4], rect), 1)
                << angle << ", edge " << i;
        }
    }
}

} // namespace
