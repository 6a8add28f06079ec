/*
 * Checks how the Tiltclash scene is created, turned and tested for hits, with a fake host
 * supplying the random draws, the clock and the cursor position. UpdateShapes rebuilds the last
 * item as a square at the cursor, turned by the elapsed time, and then the hit flags are read from
 * the global Shapes. Expected rectangles are built with the same MakeOrientedRect the library
 * offers, and a few corners are also given as plain numbers, so that the comparison does not rest
 * on that function alone. The fixture resets the host before each test and frees the scene after
 * it.
 */
#include "demos/tiltclash/Tiltclash.h"
#include "tests/support/FakeHost.h"

#include <gtest/gtest.h>

namespace {

using Tiltclash::OrientedRectItem;
using Tiltclash::Shapes;

// The angle is in radians, and x and y are the centre. MakeOrientedRect delivers its result
// through the last argument.
Col2D::OrientedRect MakeRect(double x, double y, float angle, float width, float height) {
    Col2D::OrientedRect rect;
    Col2D::MakeOrientedRect(DMath::Vec2Make(x, y), angle, width, height, rect);
    return rect;
}

OrientedRectItem Tilted(double x, double y, float angle, float width, float height) {
    return {MakeRect(x, y, angle, width, height), {}, false};
}

// Compares exactly, without a tolerance, so the expected rectangle must be built from the very
// same float angle and sizes as the actual one.
void ExpectSameRect(const Col2D::OrientedRect& actual, const Col2D::OrientedRect& expected) {
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(actual.Corners[k].x, expected.Corners[k].x);
        EXPECT_EQ(actual.Corners[k].y, expected.Corners[k].y);
    }
}

// A cursor square far from everything else, so that only the given items can meet.
constexpr Host::Point Away = {10000, 10000};

class TiltclashTest : public testing::Test {
  protected:
    void SetUp() override { FakeHost::Reset(); }
    void TearDown() override { Tiltclash::FreeShapes(); }
};

TEST_F(TiltclashTest, EachItemDrawsAngleWidthHeightXYInThatOrder) {
    // Width and height are 10 plus the draw: 3 and 5 give 13 and 15, 10 and 0 give 20 and 10. The
    // drawn 0.25 becomes an angle of 0.5.
    FakeHost::Script({0.25, 3, 5, 100, 200, 0, 10, 0, 100, 100});
    Tiltclash::CreateShapes(2);

    const std::vector<FakeHost::Draw> perItem = {FakeHost::Real(), FakeHost::Int(20),
                                                 FakeHost::Int(20), FakeHost::Int(640),
                                                 FakeHost::Int(480)};
    std::vector<FakeHost::Draw> expected = perItem;
    expected.insert(expected.end(), perItem.begin(), perItem.end());
    EXPECT_EQ(FakeHost::Draws(), expected);
    EXPECT_EQ(FakeHost::ScriptLeft(), 0U);

    ASSERT_EQ(Shapes.size(), 2U);
    ExpectSameRect(Shapes[0].Shape, MakeRect(100, 200, 0.5f, 13, 15));
    // Unturned, 20 wide and 10 high about (100, 100).
    const float corners[4][2] = {{110, 105}, {90, 105}, {90, 95}, {110, 95}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Shapes[1].Shape.Corners[k].x, corners[k][0]);
        EXPECT_EQ(Shapes[1].Shape.Corners[k].y, corners[k][1]);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        const DMath::Vec3 colour = DMath::IndexColour(static_cast<int32_t>(i));
        EXPECT_EQ(Shapes[i].Colour.x, colour.x);
        EXPECT_EQ(Shapes[i].Colour.y, colour.y);
        EXPECT_EQ(Shapes[i].Colour.z, colour.z);
        EXPECT_FALSE(Shapes[i].Hit);
    }
}

TEST_F(TiltclashTest, CursorSquareFollowsTheCursorAndTurnsARadianASecond) {
    Tiltclash::CreateShapes(50);
    // Covers negative time and a very long run. Near 2000000 s a float moves in steps of 0.125, so
    // the last frame's angle is rounded to 2000000.
    const struct {
        Host::Point Cursor;
        int32_t Ms;
    } frames[] = {{{100, 200}, 0},    {{100, 200}, 1000}, {{-35, -7}, 1571},
                  {{700, 900}, 3142}, {{5, 5}, -2000},    {{320, 240}, 2000000007}};
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.Ms);
        Host::MousePos = frame.Cursor;
        FakeHost::SetElapsedMs(frame.Ms);
        Tiltclash::UpdateShapes();
        // Divides in double and narrows to float only afterwards; another order could round
        // differently and break the exact comparison.
        ExpectSameRect(Shapes[49].Shape, MakeRect(frame.Cursor.X, frame.Cursor.Y,
                                                  static_cast<float>(frame.Ms / 1000.0), 20, 20));
    }

    // Unturned at 0 ms, and about half a turn 3.142 s later.
    Host::MousePos = {100, 200};
    FakeHost::SetElapsedMs(0);
    Tiltclash::UpdateShapes();
    EXPECT_EQ(Shapes[49].Shape.Corners[0].x, 110);
    EXPECT_EQ(Shapes[49].Shape.Corners[0].y, 210);
    FakeHost::SetElapsedMs(3142);
    Tiltclash::UpdateShapes();
    // 3.142 radians overshoots half a turn by about 0.0004, which shifts a corner 10 from the
    // centre on each axis by about 0.004, within the 0.01 allowed.
    EXPECT_NEAR(Shapes[49].Shape.Corners[0].x, 90, 0.01);
    EXPECT_NEAR(Shapes[49].Shape.Corners[0].y, 190, 0.01);
}

// The Ringclash tests have a type of the same name; the unnamed namespaces keep the two apart.
struct PairCase {
    const char* Name;
    OrientedRectItem First;
    OrientedRectItem Second;
    bool Hit;
};

void PrintTo(const PairCase& pair, std::ostream* out) {
    *out << pair.Name;
}

class TiltclashPairTest : public TiltclashTest, public testing::WithParamInterface<PairCase> {};

TEST_P(TiltclashPairTest, BothItemsAreHitExactlyWhenTheyOverlap) {
    const PairCase& pair = GetParam();
    // The last item becomes the cursor square, so the pair under test stays where it was put.
    Shapes = {pair.First, pair.Second, Tilted(0, 0, 0, 20, 20)};
    Host::MousePos = Away;
    Tiltclash::UpdateShapes();
    EXPECT_EQ(Shapes[0].Hit, pair.Hit);
    EXPECT_EQ(Shapes[1].Hit, pair.Hit);
    EXPECT_FALSE(Shapes[2].Hit);
}

// The first square ends at x = 110. A neighbour centred at 119.99995 reaches 0.00005 into it,
// which still counts as touching, while one at 119.999 reaches 0.001 into it and is a hit. In
// TurnedCrossing the turned square's corner reaches about 14.1 to the left of 114, well past 110.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TiltclashPairTest,
    testing::Values(
        PairCase{"SharedEdge", Tilted(100, 100, 0, 20, 20), Tilted(120, 100, 0, 20, 20), false},
        PairCase{"OverlapWithinTolerance", Tilted(100, 100, 0, 20, 20),
                 Tilted(119.99995, 100, 0, 20, 20), false},
        PairCase{"OverlapBeyondTolerance", Tilted(100, 100, 0, 20, 20),
                 Tilted(119.999, 100, 0, 20, 20), true},
        PairCase{"Apart", Tilted(100, 100, 0.3f, 20, 20), Tilted(200, 100, 1.2f, 25, 10), false},
        PairCase{"TurnedCrossing", Tilted(100, 100, 0, 20, 20), Tilted(114, 100, 0.785f, 20, 20),
                 true},
        PairCase{"Inside", Tilted(100, 100, 0.2f, 28, 28), Tilted(101, 102, 1.1f, 10, 10), true}),
    [](const testing::TestParamInfo<PairCase>& info) { return info.param.Name; });

TEST_F(TiltclashTest, AHitVanishesTheFrameTheCursorLeaves) {
    Shapes = {Tilted(100, 100, 0.4f, 20, 12), Tilted(-20, -30, 1.0f, 29, 29),
              Tilted(0, 0, 0, 20, 20)};
    // The centres are about 8.9 apart, less than the cursor square's half width of 10, so the two
    // overlap however they are turned.
    Host::MousePos = {108, 104};
    Tiltclash::UpdateShapes();
    EXPECT_TRUE(Shapes[0].Hit);
    EXPECT_FALSE(Shapes[1].Hit);
    EXPECT_TRUE(Shapes[2].Hit);

    // 50 away, beyond the roughly 26 that the two half diagonals reach together, so both flags
    // must be cleared again.
    Host::MousePos = {150, 104};
    Tiltclash::UpdateShapes();
    EXPECT_FALSE(Shapes[0].Hit);
    EXPECT_FALSE(Shapes[2].Hit);

    Host::MousePos = {-25, -25}; // outside the window, onto an item there
    Tiltclash::UpdateShapes();
    EXPECT_TRUE(Shapes[1].Hit);
    EXPECT_TRUE(Shapes[2].Hit);
}

// Creation must draw nothing, and a frame must not reach for a last item that does not exist.
TEST_F(TiltclashTest, AnEmptySceneIsHarmless) {
    Tiltclash::CreateShapes(0);
    EXPECT_TRUE(Shapes.empty());
    EXPECT_TRUE(FakeHost::Draws().empty());
    Tiltclash::UpdateShapes();
    Tiltclash::DrawShapes();
    EXPECT_TRUE(Shapes.empty());
}

} // namespace
