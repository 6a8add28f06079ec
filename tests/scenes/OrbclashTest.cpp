/*
 * Tests the Orbclash scene: how balls are created, how they fall, rest on the floor and are pushed
 * apart, and how a pile of seventy settles. UpdateShapes handles the balls in order; each falls,
 * is lifted to the floor if needed and is then tested against the later balls. A push therefore
 * reaches a later ball before its own fall and an earlier one after it, and several expected
 * values depend on that. Balls live in the global Shapes, which the fixture frees after each test.
 */
#include "demos/orbclash/Orbclash.h"
#include "tests/support/FakeHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Orbclash::Shapes;
using Orbclash::SphereItem;

// The colour is left black, as the motion tests do not look at it.
SphereItem Ball(float x, float y, float z, float radius) {
    return {{{x, y, z}, radius}, {}};
}

class OrbclashTest : public testing::Test {
  protected:
    void SetUp() override { FakeHost::Reset(); }
    void TearDown() override { Orbclash::FreeShapes(); }
};

TEST_F(OrbclashTest, EachBallDrawsFourRealsCentreThenRadius) {
    // Per ball: x = r * 0.01, y = r * 20 + 35, z = r * 0.01, radius = r / 3 + 0.5. The first ball
    // gets (0.005, 40, 0.0075) and radius 0.6.
    FakeHost::Script({0.5, 0.25, 0.75, 0.3, 0, 0.999, 0.125, 0.9});
    Orbclash::CreateShapes(2);

    EXPECT_EQ(FakeHost::Draws(), std::vector<FakeHost::Draw>(8, FakeHost::Real()));
    EXPECT_EQ(FakeHost::ScriptLeft(), 0U);
    ASSERT_EQ(Shapes.size(), 2U);
    const struct {
        float x, y, z, radius;
    } balls[] = {{0.005f, 40, 0.0075f, static_cast<float>(0.3 / 3 + 0.5)},
                 {0, static_cast<float>(0.999 * 20 + 35), 0.00125f, 0.8f}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shapes[i].Shape.Centre.x, balls[i].x);
        EXPECT_EQ(Shapes[i].Shape.Centre.y, balls[i].y);
        EXPECT_EQ(Shapes[i].Shape.Centre.z, balls[i].z);
        EXPECT_EQ(Shapes[i].Shape.Radius, balls[i].radius);
        const DMath::Vec3 colour = DMath::IndexColour(static_cast<int32_t>(i));
        EXPECT_EQ(Shapes[i].Colour.x, colour.x);
        EXPECT_EQ(Shapes[i].Colour.y, colour.y);
        EXPECT_EQ(Shapes[i].Colour.z, colour.z);
    }
}

TEST_F(OrbclashTest, ALoneBallFallsAStepAndRestsOnTheFloor) {
    Shapes = {Ball(0, 3, 0, 1)};
    Orbclash::UpdateShapes();
    // One step is a fall of 0.098, whatever the number of frames before it.
    EXPECT_FLOAT_EQ(Shapes[0].Shape.Centre.y, 2.902f);
    EXPECT_EQ(Shapes[0].Shape.Centre.x, 0);
    EXPECT_EQ(Shapes[0].Shape.Centre.z, 0);

    // Falling would take it to 0.952, below its radius of 1, so the floor lifts it to exactly 1.
    // The sideways position stays.
    Shapes = {Ball(0.5f, 1.05f, -2, 1)};
    Orbclash::UpdateShapes();
    EXPECT_EQ(Shapes[0].Shape.Centre.x, 0.5f);
    EXPECT_EQ(Shapes[0].Shape.Centre.y, 1);
    EXPECT_EQ(Shapes[0].Shape.Centre.z, -2);
}

TEST_F(OrbclashTest, OverlappingBallsArePushedApartAlongTheLineOfCentres) {
    Shapes = {Ball(0, 5, 0, 1), Ball(0.5f, 5, 0, 1)};
    Orbclash::UpdateShapes();
    // Ball 0 first falls to 4.902, making the distance about 0.5095 and the overlap 1.4905. Each
    // ball moves half of that, 0.7452, along the line of centres: 0.7313 in x and 0.1433 in y.
    // Ball 1 rises to 5.1433 and then takes its own fall, to 5.0453.
    EXPECT_NEAR(Shapes[0].Shape.Centre.x, -0.7313, 1e-4);
    EXPECT_NEAR(Shapes[0].Shape.Centre.y, 4.7587, 1e-4);
    EXPECT_EQ(Shapes[0].Shape.Centre.z, 0);
    EXPECT_NEAR(Shapes[1].Shape.Centre.x, 1.2313, 1e-4);
    EXPECT_NEAR(Shapes[1].Shape.Centre.y, 5.0453, 1e-4);
    EXPECT_EQ(Shapes[1].Shape.Centre.z, 0);
}

TEST_F(OrbclashTest, TouchingBallsAreNotPushed) {
    // Ball 0 falls to (0, 4.902, 0) first; ball 1 sits exactly two radii beside it.
    const float y = DMath::Vec3Add({0, 5, 0}, {0, -0.098f, 0}).y;
    // y comes from the same float addition as the fall, so the heights match to the bit and the
    // distance is exactly the sum of the radii.
    Shapes = {Ball(0, 5, 0, 1), Ball(0, y, 2, 1)};
    Orbclash::UpdateShapes();
    EXPECT_EQ(Shapes[0].Shape.Centre.z, 0);
    EXPECT_EQ(Shapes[1].Shape.Centre.z, 2);
    EXPECT_EQ(Shapes[0].Shape.Centre.y, y);
}

TEST_F(OrbclashTest, ABallPushedUnderByALaterBallStaysUnderUntilItsNextFloorStep) {
    Shapes = {Ball(0, 0.5f, 0, 0.5f), Ball(0, 1.2f, 0, 0.5f)};
    Orbclash::UpdateShapes();
    EXPECT_LT(Shapes[0].Shape.Centre.y, 0.5f);
    // Ball 0 is back at 0.5 when the pair is tested: distance 0.7, overlap 0.3, so it is pushed
    // down 0.15. Its floor step is already over for this frame.
    EXPECT_NEAR(Shapes[0].Shape.Centre.y, 0.35, 1e-5);

    Shapes.pop_back(); // alone now: only the next floor step acts on it
    Orbclash::UpdateShapes();
    EXPECT_EQ(Shapes[0].Shape.Centre.y, 0.5f);
}

TEST_F(OrbclashTest, ABallPushedUnderByAnEarlierBallIsLiftedInTheSamePass) {
    // The same two balls in the other order. The lower one is pushed down first and takes its fall
    // and floor step afterwards, which bring it back to 0.5.
    Shapes = {Ball(0, 1.2f, 0, 0.5f), Ball(0, 0.5f, 0, 0.5f)};
    Orbclash::UpdateShapes();
    EXPECT_EQ(Shapes[1].Shape.Centre.y, 0.5f);
    EXPECT_GT(Shapes[0].Shape.Centre.y, 1.2f - 0.098f);
}

// Centres that give the line of centres no length: the same point, or a difference whose
// squared length underflows.
class OrbclashCoincidentTest : public OrbclashTest, public testing::WithParamInterface<float> {};

// With no usable direction the balls part along x by half the sum of the radii each: (0.5 + 1) / 2
// = 0.75.
TEST_P(OrbclashCoincidentTest, BallsAreThrustApartAlongX) {
    // Ball 0 is back at (0, 0.5, 0) after its fall and floor steps when the pair is examined.
    Shapes = {Ball(0, 0.5f, 0, 0.5f), Ball(GetParam(), 0.5f, 0, 1)};
    Orbclash::UpdateShapes();
    EXPECT_EQ(Shapes[0].Shape.Centre.x, -0.75f);
    EXPECT_EQ(Shapes[1].Shape.Centre.x, GetParam() + 0.75f);
    for (const SphereItem& item : Shapes) {
        // Ball 1 starts at height 0.5 with radius 1, and its own floor step lifts it to 1 after
        // the push.
        EXPECT_EQ(item.Shape.Centre.y, item.Shape.Radius);
        EXPECT_EQ(item.Shape.Centre.z, 0);
    }
}

// 1e-30 squared is 1e-60, far below the smallest float, so the squared length becomes 0 although
// the centres differ.
INSTANTIATE_TEST_SUITE_P(Offsets, OrbclashCoincidentTest, testing::Values(0.0f, 1e-30f));

TEST_F(OrbclashTest, ColoursNeverChange) {
    Orbclash::CreateShapes(70);
    for (int frame = 0; frame < 600; ++frame) {
        Orbclash::UpdateShapes();
    }
    for (std::size_t i = 0; i < Shapes.size(); ++i) {
        const DMath::Vec3 colour = DMath::IndexColour(static_cast<int32_t>(i));
        EXPECT_EQ(Shapes[i].Colour.x, colour.x);
        EXPECT_EQ(Shapes[i].Colour.y, colour.y);
        EXPECT_EQ(Shapes[i].Colour.z, colour.z);
    }
}

class OrbclashSettleTest : public OrbclashTest, public testing::WithParamInterface<uint64_t> {};

// The overlapping pairs after a frame, and the deepest overlap among them.
struct Overlaps {
    int Pairs;
    // In units of length; 0 when no pair overlaps.
    double Deepest;
};

Overlaps CountOverlaps() {
    Overlaps overlaps = {0, 0};
    for (std::size_t i = 0; i < Shapes.size(); ++i) {
        // Starting at i + 1 counts each pair once and never holds a ball against itself.
        for (std::size_t j = i + 1; j < Shapes.size(); ++j) {
            if (Orbclash::ItemsCollide(Shapes[i], Shapes[j])) {
                const DMath::Vec3 a = Shapes[i].Shape.Centre;
                const DMath::Vec3 b = Shapes[j].Shape.Centre;
                // Measured in double, because the overlaps sought are as small as the rounding of
                // the floats themselves.
                const double distance =
                    std::hypot(double{a.x} - b.x, double{a.y} - b.y, double{a.z} - b.z);
                const double radii = double{Shapes[i].Shape.Radius} + Shapes[j].Shape.Radius;
                ++overlaps.Pairs;
                // A pair found in float may be apart by a hair in double; the maximum then keeps
                // the value from going below 0.
                overlaps.Deepest = std::max(overlaps.Deepest, radii - distance);
            }
        }
    }
    return overlaps;
}

// The pile spreads out into one layer on the floor but never quite comes apart: pushed to
// touch, two balls are left touching only to within the floats' rounding (the Orbclash page
// says so).
TEST_P(OrbclashSettleTest, SeventyBallsComeToRestOnTheFloorOverlappingByNoMoreThanRounding) {
    // Replaces the fixture's default seed, and must come before CreateShapes makes its draws.
    FakeHost::Reset(GetParam());
    Orbclash::CreateShapes(70);
    EXPECT_EQ(FakeHost::Draws().size(), 4U * 70);
    for (const SphereItem& item : Shapes) {
        EXPECT_TRUE(item.Shape.Centre.x >= 0 && item.Shape.Centre.x < 0.01f);
        EXPECT_TRUE(item.Shape.Centre.y >= 35 && item.Shape.Centre.y <= 55);
        EXPECT_TRUE(item.Shape.Centre.z >= 0 && item.Shape.Centre.z < 0.01f);
        // The largest radius is just under 0.5 + 1/3; the bound leaves room for rounding.
        EXPECT_TRUE(item.Shape.Radius >= 0.5f && item.Shape.Radius <= 0.8334f);
    }
    // Time for the column to fall and spread before anything is measured.
    for (int frame = 0; frame < 3000; ++frame) {
        Orbclash::UpdateShapes();
    }
    for (const SphereItem& item : Shapes) {
        const DMath::Vec3 c = item.Shape.Centre;
        EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z));
        // Height equal to radius means resting on the floor; the tolerance allows for small pushes
        // after a ball's floor step.
        EXPECT_NEAR(c.y, item.Shape.Radius, 1e-3);
    }
    for (int frame = 0; frame < 100; ++frame) {
        Orbclash::UpdateShapes();
        const Overlaps overlaps = CountOverlaps();
        // Overlaps are expected to remain: a settled pile with none would contradict the rounding
        // described above.
        EXPECT_GT(overlaps.Pairs, 0) << "frame " << frame;
        EXPECT_LT(overlaps.Deepest, 1e-6) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, OrbclashSettleTest, testing::Values(1U, 2U, 3U));

// Neither the step nor the drawing may assume a first ball.
TEST_F(OrbclashTest, AnEmptySceneIsHarmless) {
    Orbclash::CreateShapes(0);
    EXPECT_TRUE(Shapes.empty());
    Orbclash::UpdateShapes();
    Orbclash::DrawShapes();
    EXPECT_TRUE(Shapes.empty());
}

} // namespace
