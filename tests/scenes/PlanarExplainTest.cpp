// The planar programs' layers: which shapes each frame's explanation shows, in which order, and
// that what it finds of the cursor shape is what the frame highlighted.
#include "demos/gridclash/GridclashExplain.h"
#include "demos/ringclash/RingclashExplain.h"
#include "demos/tiltclash/TiltclashExplain.h"
#include "tests/support/FakeHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One planar program as these tests drive it.
template <typename Item, typename Explanation> struct Program {
    const char* Title;
    // A reference to the program's own scene, not a copy: UpdateShapes takes no argument, so its
    // moves and hit flags can only be seen through this vector.
    std::vector<Item>& Shapes;
    void (*UpdateShapes)();
    bool (*ItemsCollide)(Item, Item);
    Explanation (*ExplainFrame)(std::span<const Item>);
    // The most neighbours an explanation has room to list. NearCount stops here, while Overlapping
    // goes on counting.
    int32_t MostNear;
};

const Program<Gridclash::AxisRectItem, Gridclash::FrameExplanation> Grid = {"Gridclash",
                                                                            Gridclash::Shapes,
                                                                            Gridclash::UpdateShapes,
                                                                            Gridclash::ItemsCollide,
                                                                            Gridclash::ExplainFrame,
                                                                            Gridclash::MostNear};
const Program<Ringclash::CircleItem, Ringclash::FrameExplanation> Ring = {"Ringclash",
                                                                          Ringclash::Shapes,
                                                                          Ringclash::UpdateShapes,
                                                                          Ringclash::ItemsCollide,
                                                                          Ringclash::ExplainFrame,
                                                                          Ringclash::MostNear};
const Program<Tiltclash::OrientedRectItem, Tiltclash::FrameExplanation> Tilt = {
    "Tiltclash",
    Tiltclash::Shapes,
    Tiltclash::UpdateShapes,
    Tiltclash::ItemsCollide,
    Tiltclash::ExplainFrame,
    Tiltclash::MostNear};

// Over the seeded scene of 99 shapes, with the cursor on a grid over the window and past its
// edges: the explanation counts as overlapping exactly the shapes the cursor shape collides
// with, the cursor shape is highlighted exactly when it counts one, the overlapping come first
// and every one is shown while there is room.
template <typename Item, typename Explanation>
void ExpectAgreesWithTheFrame(const Program<Item, Explanation>& program, void (*create)(int32_t)) {
    // The three programs share this body, so a failure has to name the one it came from.
    SCOPED_TRACE(program.Title);
    FakeHost::Reset(7);
    // A fixed time that is not zero: the Tiltclash cursor square turns a radian a second, so here
    // it lies tilted by 1.234 radians and its edges are not parallel to the axes.
    FakeHost::SetElapsedMs(1234);
    create(99);
    int32_t framesWithOverlaps = 0;
    // 40 rows (-20 to 487) by 62 columns (-20 to 651) make 2480 frames for each program.
    for (int32_t y = -20; y < 500; y += 13) {
        for (int32_t x = -20; x < 660; x += 11) {
            // The order matters: UpdateShapes reads the cursor position and sets the hit flags,
            // and the explanation is then compared with those flags.
            Host::MousePos = {x, y};
            program.UpdateShapes();
            const Explanation e = program.ExplainFrame(program.Shapes);
            const Item& cursor = program.Shapes.back();
            int32_t overlapping = 0;
            // Leaves out the last shape, which is the cursor shape itself. Writing i + 1 < size
            // rather than i < size - 1 also keeps the unsigned arithmetic from wrapping on an
            // empty scene.
            for (std::size_t i = 0; i + 1 < program.Shapes.size(); ++i) {
                overlapping += program.ItemsCollide(cursor, program.Shapes[i]) ? 1 : 0;
            }
            ASSERT_EQ(e.Overlapping, overlapping) << x << ", " << y;
            // Two independent sources for the same flag: the hit that the frame stored in the
            // cursor shape, then the recount made above.
            ASSERT_EQ(e.CursorHit != 0, cursor.Hit);
            ASSERT_EQ(e.CursorHit != 0, overlapping > 0);
            // Only a lower bound, since near shapes that do not overlap may fill the remaining
            // entries. With 2 overlapping, at least 2 entries must be listed.
            ASSERT_GE(e.NearCount, std::min(overlapping, program.MostNear));
            for (int32_t k = 0; k < e.NearCount; ++k) {
                // With 2 overlapping, entries 0 and 1 must collide and those from 2 on must not.
                // When more overlap than there is room for, every listed entry must collide.
                ASSERT_EQ(e.Near[k].Test.Collide, k < overlapping) << x << ", " << y << ": " << k;
                // Compared with the shape's own flag and not with Test.Collide, because a
                // neighbour that misses the cursor shape can still be hit by a third shape.
                ASSERT_EQ(e.Near[k].Hit != 0, program.Shapes[e.Near[k].Index].Hit);
            }
            framesWithOverlaps += overlapping > 0 ? 1 : 0;
        }
    }
    // Keeps the agreement from being hollow: had nearly all frames been without overlaps, the
    // checks above would have compared little but zeros.
    EXPECT_GT(framesWithOverlaps, 50);
}

// A failed ASSERT leaves only the helper it stands in, so the remaining programs are still
// checked.
TEST(PlanarExplanation, AgreesWithTheFramesHighlight) {
    ExpectAgreesWithTheFrame(Grid, Gridclash::CreateShapes);
    ExpectAgreesWithTheFrame(Ring, Ringclash::CreateShapes);
    ExpectAgreesWithTheFrame(Tilt, Tiltclash::CreateShapes);
}

// The tests below write straight into the programs' global scenes, so all three are freed after
// each test, whichever of them it filled.
class PlanarExplanationTest : public testing::Test {
  protected:
    void SetUp() override { FakeHost::Reset(); }
    void TearDown() override {
        Gridclash::FreeShapes();
        Ringclash::FreeShapes();
        Tiltclash::FreeShapes();
    }
};

TEST_F(PlanarExplanationTest, GridclashShowsTheOverlappingThenTheNearestByTheWiderGap) {
    using Gridclash::AxisRectItem;
    const auto rect = [](float x1, float y1, float x2, float y2) {
        return AxisRectItem{{{x1, y1}, {x2, y2}}, {}, false};
    };
    Gridclash::Shapes = {
        rect(100, 120, 115, 135), // 0: x overlaps, 10 apart on y
        rect(300, 300, 315, 315), // 1: far
        rect(115, 98, 130, 113),  // 2: 5 apart on x
        rect(95, 95, 112, 112),   // 3: overlaps
        rect(0, 0, 0, 0),         // the cursor square, at (100, 100)
    };
    Host::MousePos = {100, 100};
    Gridclash::UpdateShapes();
    const Gridclash::FrameExplanation e = Gridclash::ExplainFrame(Gridclash::Shapes);
    EXPECT_EQ(e.CursorIndex, 4);
    EXPECT_EQ(e.Overlapping, 1);
    ASSERT_EQ(e.NearCount, 3);
    EXPECT_EQ(e.Near[0].Index, 3);
    // 2 is apart on x: the five tests there fail, and y is never tested.
    EXPECT_EQ(e.Near[1].Index, 2);
    ASSERT_EQ(e.Near[1].Test.Count, 5);
    EXPECT_EQ(e.Near[1].Test.Steps[4].Along, Col2D::Axis::X);
    EXPECT_FALSE(e.Near[1].Test.Steps[4].Holds);
    // 0 shares the square's left end, 100, and the square's right end lies inside its x extent;
    // on y the five tests fail.
    EXPECT_EQ(e.Near[2].Index, 0);
    const Col2D::AxisRectsExplanation& test = e.Near[2].Test;
    ASSERT_EQ(test.Count, 7);
    EXPECT_TRUE(test.Steps[0].Touching);
    EXPECT_FALSE(test.Steps[0].Holds);
    EXPECT_EQ(test.Steps[1].Test, DMath::IntervalTest::Max1InSecond);
    EXPECT_TRUE(test.Steps[1].Holds);
    EXPECT_EQ(test.Steps[6].Along, Col2D::Axis::Y);
    EXPECT_FALSE(test.Collide);
}

TEST_F(PlanarExplanationTest, GridclashCountsOverlapsPastTheRoomItShows) {
    // The twelfth copy is the cursor square, which UpdateShapes moves; the other 11 all overlap
    // it.
    Gridclash::Shapes.assign(12, {{{96, 96}, {112, 112}}, {}, false});
    Host::MousePos = {100, 100};
    Gridclash::UpdateShapes();
    const Gridclash::FrameExplanation e = Gridclash::ExplainFrame(Gridclash::Shapes);
    EXPECT_EQ(e.Overlapping, 11);
    EXPECT_EQ(e.NearCount, Gridclash::MostNear);
    for (int32_t k = 0; k < e.NearCount; ++k) {
        EXPECT_EQ(e.Near[k].Index, k) << "equals keep their order";
    }
}

TEST_F(PlanarExplanationTest, RingclashShowsTheNearestByTheGapBetweenTheRims) {
    using Ringclash::CircleItem;
    const auto circle = [](float x, float y) { return CircleItem{{{x, y}, 5}, {}, false}; };
    // From the cursor circle at (100, 100): 35 (gap 25), 50 (40, not near), 17 (7), 8 (overlap).
    Ringclash::Shapes = {circle(135, 100), circle(150, 100), circle(117, 100), circle(108, 100),
                         circle(0, 0)};
    Host::MousePos = {100, 100};
    Ringclash::UpdateShapes();
    const Ringclash::FrameExplanation e = Ringclash::ExplainFrame(Ringclash::Shapes);
    EXPECT_EQ(e.Overlapping, 1);
    ASSERT_EQ(e.NearCount, 3);
    EXPECT_EQ(e.Near[0].Index, 3);
    EXPECT_EQ(e.Near[0].Test.Steps[0].Distance, 8);
    EXPECT_EQ(e.Near[0].Test.Steps[0].RadiusSum, 10);
    EXPECT_EQ(e.Near[1].Index, 2);
    EXPECT_EQ(e.Near[2].Index, 0);
}

TEST_F(PlanarExplanationTest, TiltclashShowsTheNearestNeighboursWithTheirSeparatingLine) {
    using Tiltclash::OrientedRectItem;
    const auto rect = [](float x, float y, float size) {
        OrientedRectItem item{};
        Col2D::MakeOrientedRect({x, y}, 0, size, size, item.Shape);
        return item;
    };
    // From the unturned cursor square at (100, 100): one more far, one to the right, overlapping.
    Tiltclash::Shapes = {rect(300, 100, 10), rect(140, 100, 10), rect(115, 100, 20),
                         rect(0, 0, 20)};
    Host::MousePos = {100, 100};
    FakeHost::SetElapsedMs(0);
    Tiltclash::UpdateShapes();
    const Tiltclash::FrameExplanation e = Tiltclash::ExplainFrame(Tiltclash::Shapes);
    EXPECT_EQ(e.Overlapping, 1);
    ASSERT_EQ(e.NearCount, 2);
    EXPECT_EQ(e.Near[0].Index, 2);
    EXPECT_EQ(e.Near[0].Test.Count, Col2D::EdgeLineCount);
    EXPECT_TRUE(e.Near[0].Test.Collide);
    EXPECT_EQ(e.Near[1].Index, 1);
    // Edge 3 of the square, its right side, faces the other, is tried first and has the square
    // in front and the other behind.
    ASSERT_EQ(e.Near[1].Test.Count, 1);
    const Col2D::EdgeLineStep& facing = e.Near[1].Test.Steps[0];
    EXPECT_EQ(facing.Owner, DMath::Whose::First);
    EXPECT_EQ(facing.Edge, 3);
    EXPECT_EQ(facing.FirstSide, 1);
    EXPECT_EQ(facing.SecondSide, -1);
    EXPECT_TRUE(facing.Holds);
}

TEST_F(PlanarExplanationTest, AnEmptySceneExplainsNothing) {
    // -1 marks the lack of a cursor shape; 0 would be a valid index in a scene of one.
    EXPECT_EQ(Gridclash::ExplainFrame({}).CursorIndex, -1);
    EXPECT_EQ(Ringclash::ExplainFrame({}).CursorIndex, -1);
    EXPECT_EQ(Tiltclash::ExplainFrame({}).CursorIndex, -1);
}

} // namespace
