// Orbclash's layer finds the pairs a frame pushed apart by running the frame's step again on a
// copy of the balls taken before it: it must end where the frame ended, or show nothing.
#include "demos/orbclash/OrbclashExplain.h"
#include "tests/support/FakeHost.h"
#include "tests/support/TestCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

namespace {

using Orbclash::FrameExplanation;
using Orbclash::Replay;
using Orbclash::Shapes;
using Orbclash::SphereItem;

const FrameCamera::Camera Camera = TestCamera::Spatial(35);

// One frame of the scene as the page sees it: the copy before, the step, the explanation.
FrameExplanation ExplainedFrame() {
    std::vector<SphereItem> before = Shapes;
    Orbclash::UpdateShapes();
    return Orbclash::ExplainFrame(before, Shapes, Camera);
}

class OrbclashReplayTest : public testing::Test {
  protected:
    void SetUp() override { FakeHost::Reset(3); }
    void TearDown() override { Orbclash::FreeShapes(); }
};

TEST_F(OrbclashReplayTest, EveryFrameOfTheSceneIsReplayedToTheBit) {
    Orbclash::CreateShapes(70);
    int32_t pushes = 0;
    for (int frame = 0; frame < 900; ++frame) {
        const FrameExplanation e = ExplainedFrame();
        ASSERT_EQ(e.Outcome, Replay::Agrees) << "frame " << frame;
        ASSERT_EQ(e.Shown, std::min(e.Pushed, Orbclash::MostPairsShown));
        for (int32_t k = 0; k < e.Shown; ++k) {
            const Orbclash::PushedPair& pair = e.Pairs[k];
            ASSERT_LT(pair.First, pair.Second);
            ASSERT_TRUE(pair.Test.Collide);
            ASSERT_LT(pair.Test.Steps[0].Distance, pair.Test.Steps[0].RadiusSum);
            // The exact answer is for the balls the test saw.
            ASSERT_EQ(pair.Exact.TestCollide, 1);
            ASSERT_EQ(pair.Exact.Along, Exactness::Along::Centres);
            // In the order of the pass: by the first ball, then by the second.
            if (k > 0) {
                ASSERT_LT(std::tie(e.Pairs[k - 1].First, e.Pairs[k - 1].Second),
                          std::tie(pair.First, pair.Second));
            }
        }
        pushes += e.Pushed;
    }
    EXPECT_GT(pushes, 1000);
}

TEST_F(OrbclashReplayTest, APairIsShownAsTheTestFoundItAndWhereTheFrameDrewIt) {
    // Ball 0 falls to (0, 4.902, 0) before the pair is tested; then both are pushed.
    Shapes = {{{{0, 5, 0}, 1}, {}}, {{{0.5f, 5, 0}, 1}, {}}};
    const FrameExplanation e = ExplainedFrame();
    ASSERT_EQ(e.Outcome, Replay::Agrees);
    ASSERT_EQ(e.Pushed, 1);
    EXPECT_EQ(e.Pairs[0].First, 0);
    EXPECT_EQ(e.Pairs[0].Second, 1);
    const float fallen = DMath::Vec3Add({0, 5, 0}, {0, -0.098f, 0}).y;
    EXPECT_EQ(e.Pairs[0].Test.Steps[0].Distance, DMath::Vec3Distance({0, fallen, 0}, {0.5f, 5, 0}));
    EXPECT_EQ(e.Pairs[0].Test.Steps[0].RadiusSum, 2);
    // Exactly, the balls overlap by the sum of the radii less the distance of their centres.
    const ExactnessRecords::Answer& exact = e.Pairs[0].Exact;
    EXPECT_EQ(exact.ExactCollide, 1);
    EXPECT_NEAR(-exact.Margin, 2 - std::hypot(0.5, 5 - double{fallen}), 1e-6);
    const FrameCamera::WindowPoint to = FrameCamera::Project(Camera, Shapes[1].Shape.Centre);
    EXPECT_EQ(e.Pairs[0].To.X, to.X);
    EXPECT_EQ(e.Pairs[0].To.Y, to.Y);
    EXPECT_EQ(e.Pairs[0].To.InFront, 1);
}

TEST_F(OrbclashReplayTest, ACopyNotTakenJustBeforeTheFrameShowsNoPairs) {
    Orbclash::CreateShapes(70);
    for (int frame = 0; frame < 400; ++frame) {
        Orbclash::UpdateShapes();
    }
    std::vector<SphereItem> stale = Shapes;
    Orbclash::UpdateShapes();
    Orbclash::UpdateShapes();
    const FrameExplanation late = Orbclash::ExplainFrame(stale, Shapes, Camera);
    EXPECT_EQ(late.Outcome, Replay::Disagrees);
    EXPECT_EQ(late.Pushed, 0);
    EXPECT_EQ(late.Shown, 0);

    // A frame that did not step the balls, as a still build's later frames.
    std::vector<SphereItem> same = Shapes;
    const FrameExplanation still = Orbclash::ExplainFrame(same, Shapes, Camera);
    EXPECT_EQ(still.Outcome, Replay::NotStepped);
    EXPECT_EQ(still.Pushed, 0);
}

TEST_F(OrbclashReplayTest, PushesPastTheRoomShownAreCounted) {
    // Seventy balls at one point: nearly every pair overlaps in the first frame.
    Shapes.assign(70, {{{0, 3, 0}, 0.75f}, {}});
    const FrameExplanation e = ExplainedFrame();
    ASSERT_EQ(e.Outcome, Replay::Agrees);
    EXPECT_GT(e.Pushed, Orbclash::MostPairsShown);
    EXPECT_EQ(e.Shown, Orbclash::MostPairsShown);
}

} // namespace
