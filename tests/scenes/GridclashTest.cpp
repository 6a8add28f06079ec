/*
 * Tests the Gridclash scene, in which the last item becomes a square at the mouse cursor on every
 * update. Creation is checked against scripted and seeded draws from the fake host. The other
 * tests fill Shapes, set Host::MousePos, call UpdateShapes and read the rectangles and flags.
 * Shapes and the mouse position are globals, so the fixture resets the host and frees the shapes
 * around each test.
 */
#include "demos/gridclash/Gridclash.h"
#include "tests/support/FakeHost.h"

#include <gtest/gtest.h>

namespace {

using Gridclash::AxisRectItem;
using Gridclash::Shapes;

// Takes the minimum corner, then the maximum. Here the flag comes last, after the colour.
AxisRectItem Rect(float x1, float y1, float x2, float y2) {
    return {{{x1, y1}, {x2, y2}}, {}, false};
}

// A cursor square far from everything else, so that only the given items can meet.
constexpr Host::Point Away = {10000, 10000};

class GridclashTest : public testing::Test {
  protected:
    void SetUp() override { FakeHost::Reset(); }
    void TearDown() override { Gridclash::FreeShapes(); }
};

// A side is 15 plus its draw: item 0 starts at (7, 11) and draws 2 and 4, so it ends at (24, 30).
// Item 1 draws 0 and 3 and ends at (654, 497), beyond the window, since nothing trims it.
TEST_F(GridclashTest, EachItemDrawsXYWidthHeightInThatOrder) {
    FakeHost::Script({7, 11, 2, 4, 639, 479, 0, 3});
    Gridclash::CreateShapes(2);

    const std::vector<FakeHost::Draw> perItem = {FakeHost::Int(640), FakeHost::Int(480),
                                                 FakeHost::Int(5), FakeHost::Int(5)};
    // The same four bounds repeat for each item; drawing all positions before all sizes would fail
    // here.
    std::vector<FakeHost::Draw> expected = perItem;
    expected.insert(expected.end(), perItem.begin(), perItem.end());
    EXPECT_EQ(FakeHost::Draws(), expected);
    EXPECT_EQ(FakeHost::ScriptLeft(), 0U);

    ASSERT_EQ(Shapes.size(), 2U);
    const struct { float x1, y1, x2, y2; } rects[] = {{7, 11, 24, 30}, {639, 479, 654, 497}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shapes[i].Shape.Min.x, rects[i].x1);
        EXPECT_EQ(Shapes[i].Shape.Min.y, rects[i].y1);
        EXPECT_EQ(Shapes[i].Shape.Max.x, rects[i].x2);
        EXPECT_EQ(Shapes[i].Shape.Max.y, rects[i].y2);
        const DMath::Vec3 colour = DMath::IndexColour(static_cast<int32_t>(i));
        EXPECT_EQ(Shapes[i].Colour.x, colour.x);
        EXPECT_EQ(Shapes[i].Colour.y, colour.y);
        EXPECT_EQ(Shapes[i].Colour.z, colour.z);
        EXPECT_FALSE(Shapes[i].Hit);
    }
}

TEST_F(GridclashTest, RandomItemsStayInTheirRanges) {
    Gridclash::CreateShapes(99);
    EXPECT_EQ(FakeHost::Draws().size(), 4U * 99);
    for (const AxisRectItem& item : Shapes) {
        EXPECT_GE(item.Shape.Min.x, 0);
        EXPECT_LT(item.Shape.Min.x, 640);
        EXPECT_GE(item.Shape.Min.y, 0);
        EXPECT_LT(item.Shape.Min.y, 480);
        const float width = item.Shape.Max.x - item.Shape.Min.x;
        const float height = item.Shape.Max.y - item.Shape.Min.y;
        // Draws of 0 to 4 on top of 15 give sides of 15 to 19.
        EXPECT_TRUE(width >= 15 && width <= 19) << width;
        EXPECT_TRUE(height >= 15 && height <= 19) << height;
    }
}

TEST_F(GridclashTest, CursorSquareIsRebuiltAtTheCursorEveryFrame) {
    Gridclash::CreateShapes(50);
    // Some positions lie outside the window: the square follows the cursor without being clamped.
    const Host::Point cursors[] = {{100, 200}, {0, 0}, {639, 479}, {-35, -7}, {700, 900}};
    for (const Host::Point cursor : cursors) {
        SCOPED_TRACE(testing::Message() << cursor.X << ", " << cursor.Y);
        Host::MousePos = cursor;
        Gridclash::UpdateShapes();
        // The square replaces the last item and is not added, so the count stays at 50.
        ASSERT_EQ(Shapes.size(), 50U);
        const Col2D::AxisRect square = Shapes[49].Shape;
        EXPECT_EQ(square.Min.x, cursor.X);
        EXPECT_EQ(square.Min.y, cursor.Y);
        EXPECT_EQ(square.Max.x, cursor.X + 10);
        EXPECT_EQ(square.Max.y, cursor.Y + 10);
    }
}

// Two rectangles and the flag both should end with. The relation is symmetric, so one expected
// value is enough.
struct PairCase {
    const char* Name;
    AxisRectItem First;
    AxisRectItem Second;
    bool Hit;
};

void PrintTo(const PairCase& pair, std::ostream* out) {
    *out << pair.Name;
}

// Builds on the plain fixture to keep its reset and cleanup for the parameterised cases.
class GridclashPairTest : public GridclashTest, public testing::WithParamInterface<PairCase> {};

TEST_P(GridclashPairTest, BothItemsAreHitExactlyWhenTheyOverlap) {
    const PairCase& pair = GetParam();
    // The third rectangle is a placeholder that the update turns into the cursor square; without
    // it the second item of the pair would be overwritten.
    Shapes = {pair.First, pair.Second, Rect(0, 0, 0, 0)};
    Host::MousePos = Away;
    Gridclash::UpdateShapes();
    EXPECT_EQ(Shapes[0].Hit, pair.Hit);
    EXPECT_EQ(Shapes[1].Hit, pair.Hit);
    // Also shows that the square at Away meets neither item.
    EXPECT_FALSE(Shapes[2].Hit);
}

// The cases split at contact: a shared edge or corner is no hit, as at x = 115, while any common
// area is one. Equal extents and identical rectangles have coinciding edges and still count.
INSTANTIATE_TEST_SUITE_P(
    Pairs, GridclashPairTest,
    testing::Values(
        PairCase{"SharedEdge", Rect(100, 100, 115, 117), Rect(115, 105, 132, 120), false},
        PairCase{"SharedCorner", Rect(100, 100, 115, 117), Rect(115, 117, 130, 134), false},
        PairCase{"Apart", Rect(100, 100, 115, 117), Rect(200, 100, 215, 117), false},
        PairCase{"Crossing", Rect(100, 100, 115, 117), Rect(110, 110, 127, 126), true},
        PairCase{"Contained", Rect(100, 100, 119, 119), Rect(102, 103, 117, 118), true},
        PairCase{"SameXExtent", Rect(100, 100, 115, 117), Rect(100, 110, 115, 126), true},
        PairCase{"SameYExtent", Rect(100, 100, 115, 117), Rect(105, 100, 122, 117), true},
        PairCase{"Identical", Rect(100, 100, 115, 117), Rect(100, 100, 115, 117), true}),
    [](const testing::TestParamInfo<PairCase>& info) { return info.param.Name; });

TEST_F(GridclashTest, AHitVanishesTheFrameTheCursorLeaves) {
    Shapes = {Rect(100, 100, 115, 115), Rect(300, 300, 315, 315), Rect(0, 0, 0, 0)};
    // The square covers x 110 to 120 and y 95 to 105, so it overlaps item 0 by 5 each way.
    Host::MousePos = {110, 95};
    Gridclash::UpdateShapes();
    EXPECT_TRUE(Shapes[0].Hit);
    EXPECT_FALSE(Shapes[1].Hit);
    EXPECT_TRUE(Shapes[2].Hit);

    Host::MousePos = {115, 95}; // the square now only touches the edge of item 0
    Gridclash::UpdateShapes();
    EXPECT_FALSE(Shapes[0].Hit);
    EXPECT_FALSE(Shapes[2].Hit);

    Host::MousePos = {-5, -5}; // partly outside the window, onto an item there
    // Spans -10 to 5 and so overlaps the square's -5 to 5. Rect starts unhit, so the flag must
    // come from the next update.
    Shapes[1] = Rect(-10, -10, 5, 5);
    Gridclash::UpdateShapes();
    EXPECT_TRUE(Shapes[1].Hit);
    EXPECT_TRUE(Shapes[2].Hit);
}

// With no items there is no last one to turn into the cursor square, so the update must not reach
// for it.
TEST_F(GridclashTest, AnEmptySceneIsHarmless) {
    Gridclash::CreateShapes(0);
    EXPECT_TRUE(Shapes.empty());
    EXPECT_TRUE(FakeHost::Draws().empty());
    Gridclash::UpdateShapes();
    Gridclash::DrawShapes();
    EXPECT_TRUE(Shapes.empty());
}

} // namespace
