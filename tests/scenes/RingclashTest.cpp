/*
 * Checks how the Ringclash scene is created, moved and tested for hits, with a fake host supplying
 * the random draws and the cursor position. Tests either create the scene from scripted draws or
 * assign the global Shapes directly, then set the cursor and run a frame with UpdateShapes. The
 * last item acts as the cursor circle, so the other items of a scene must come before it. The
 * fixture resets the host before each test and frees the shared scene after it.
 */
#include "demos/ringclash/Ringclash.h"
#include "tests/support/FakeHost.h"

#include <gtest/gtest.h>

namespace {

using Ringclash::CircleItem;
using Ringclash::Shapes;

CircleItem Ring(float x, float y, float radius) {
    return {{{x, y}, radius}, {}, false};
}

// A cursor circle far from everything else, so that only the given items can meet.
constexpr Host::Point Away = {10000, 10000};

class RingclashTest : public testing::Test {
  protected:
    void SetUp() override { FakeHost::Reset(); }
    void TearDown() override { Ringclash::FreeShapes(); }
};

TEST_F(RingclashTest, EachItemDrawsXYRadiusInThatOrder) {
    // The third number of each item is added to a smallest radius of 5: 2 gives 7 and 4 gives 9.
    // 639, 479 and 4 are the largest results of Int(640), Int(480) and Int(5).
    FakeHost::Script({7, 11, 2, 639, 479, 4});
    Ringclash::CreateShapes(2);

    const std::vector<FakeHost::Draw> expected = {FakeHost::Int(640), FakeHost::Int(480),
                                                  FakeHost::Int(5),   FakeHost::Int(640),
                                                  FakeHost::Int(480), FakeHost::Int(5)};
    EXPECT_EQ(FakeHost::Draws(), expected);
    EXPECT_EQ(FakeHost::ScriptLeft(), 0U);

    ASSERT_EQ(Shapes.size(), 2U);
    const struct { float x, y, radius; } rings[] = {{7, 11, 7}, {639, 479, 9}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shapes[i].Shape.Centre.x, rings[i].x);
        EXPECT_EQ(Shapes[i].Shape.Centre.y, rings[i].y);
        EXPECT_EQ(Shapes[i].Shape.Radius, rings[i].radius);
        const DMath::Vec3 colour = DMath::IndexColour(static_cast<int32_t>(i));
        EXPECT_EQ(Shapes[i].Colour.x, colour.x);
        EXPECT_EQ(Shapes[i].Colour.y, colour.y);
        EXPECT_EQ(Shapes[i].Colour.z, colour.z);
        EXPECT_FALSE(Shapes[i].Hit);
    }
}

TEST_F(RingclashTest, CursorCircleFollowsTheCursorAndKeepsItsRadius) {
    // The second item is the cursor circle; its drawn 3 makes the radius 8 that must survive every
    // move.
    FakeHost::Script({50, 60, 1, 70, 80, 3});
    Ringclash::CreateShapes(2);
    // Two of the positions lie outside the window, where the centre must follow without being
    // clamped.
    const Host::Point cursors[] = {{100, 200}, {-35, -7}, {700, 900}, {639, 479}};
    for (const Host::Point cursor : cursors) {
        SCOPED_TRACE(testing::Message() << cursor.X << ", " << cursor.Y);
        Host::MousePos = cursor;
        Ringclash::UpdateShapes();
        EXPECT_EQ(Shapes[1].Shape.Centre.x, cursor.X);
        EXPECT_EQ(Shapes[1].Shape.Centre.y, cursor.Y);
        EXPECT_EQ(Shapes[1].Shape.Radius, 8);
    }
}

struct PairCase {
    const char* Name;
    CircleItem First;
    CircleItem Second;
    bool Hit;
};

// GoogleTest finds this by its name and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const PairCase& pair, std::ostream* out) {
    *out << pair.Name;
}

class RingclashPairTest : public RingclashTest, public testing::WithParamInterface<PairCase> {};

TEST_P(RingclashPairTest, BothItemsAreHitExactlyWhenTheyOverlap) {
    const PairCase& pair = GetParam();
    // The third circle takes the cursor's role. Without it UpdateShapes would move the second item
    // of the pair to the cursor.
    Shapes = {pair.First, pair.Second, Ring(0, 0, 5)};
    Host::MousePos = Away;
    Ringclash::UpdateShapes();
    EXPECT_EQ(Shapes[0].Hit, pair.Hit);
    EXPECT_EQ(Shapes[1].Hit, pair.Hit);
    EXPECT_FALSE(Shapes[2].Hit);
}

// Touching is no hit, as the distance must be less than the sum of the radii. TouchingAslant is 6
// and 8 apart, so its distance is exactly 10 = 5 + 5; Crossing, at 9, is a hit.
INSTANTIATE_TEST_SUITE_P(
    Pairs, RingclashPairTest,
    testing::Values(PairCase{"TouchingAlongX", Ring(100, 100, 5), Ring(110, 100, 5), false},
                    PairCase{"TouchingAslant", Ring(100, 100, 5), Ring(106, 108, 5), false},
                    PairCase{"Apart", Ring(100, 100, 5), Ring(120, 100, 9), false},
                    PairCase{"Crossing", Ring(100, 100, 5), Ring(109, 100, 5), true},
                    PairCase{"Inside", Ring(100, 100, 9), Ring(102, 101, 5), true},
                    PairCase{"Identical", Ring(100, 100, 7), Ring(100, 100, 7), true}),
    [](const testing::TestParamInfo<PairCase>& info) { return info.param.Name; });

TEST_F(RingclashTest, AHitVanishesTheFrameTheCursorLeaves) {
    Shapes = {Ring(100, 100, 5), Ring(300, 300, 5), Ring(0, 0, 5)};
    // 9 from the first circle, less than the radius sum of 10.
    Host::MousePos = {109, 100};
    Ringclash::UpdateShapes();
    EXPECT_TRUE(Shapes[0].Hit);
    EXPECT_FALSE(Shapes[1].Hit);
    EXPECT_TRUE(Shapes[2].Hit);

    Host::MousePos = {110, 100}; // now the circles only touch
    Ringclash::UpdateShapes();
    EXPECT_FALSE(Shapes[0].Hit);
    EXPECT_FALSE(Shapes[2].Hit);
}

// With no last item there is no cursor circle to move, so a frame has to pass without touching
// one.
TEST_F(RingclashTest, AnEmptySceneIsHarmless) {
    Ringclash::CreateShapes(0);
    EXPECT_TRUE(Shapes.empty());
    EXPECT_TRUE(FakeHost::Draws().empty());
    Ringclash::UpdateShapes();
    Ringclash::DrawShapes();
    EXPECT_TRUE(Shapes.empty());
}

} // namespace
