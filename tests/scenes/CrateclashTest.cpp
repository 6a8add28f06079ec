/*
 * Tests the Crateclash scene through its public calls and the global Shapes, with the fake host
 * supplying the random numbers. Creation is checked draw by draw against boxes built directly, and
 * then by range over thirty random ones. The update tests put their own boxes into Shapes, run
 * UpdateShapes and compare the flags it leaves. The fixture resets the host before each test and
 * frees the shapes after it, because both outlive a single test.
 */
#include "demos/crateclash/Crateclash.h"
#include "tests/support/FakeHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Col3D::OrientedBox;
using Crateclash::OrientedBoxItem;
using Crateclash::Shapes;
using DMath::Vec3;

// Fixes the second axis to z, as the scene does, so axis1 is expected in the xy plane.
OrientedBox MakeBox(Vec3 centre, Vec3 axis1, float size1, float size2, float size3) {
    OrientedBox box;
    Col3D::MakeOrientedBox(centre, axis1, {0, 0, 1}, size1, size2, size3, box);
    return box;
}

// Starts unhit with a black colour; the flag comes before the colour in this item.
OrientedBoxItem Crate(float x, float y, float z, float size) {
    const OrientedBox box = MakeBox({x, y, z}, {1, 0, 0}, size, size, size); // aligned first
    return {box, false, {}};
}

// Copies the flags out so that a later frame can be compared with an earlier one.
std::vector<bool> Flags() {
    std::vector<bool> flags;
    flags.reserve(Shapes.size());
    for (const OrientedBoxItem& item : Shapes) {
        flags.push_back(item.Hit);
    }
    return flags;
}

class CrateclashTest : public testing::Test {
  protected:
    void SetUp() override { FakeHost::Reset(); }
    void TearDown() override { Crateclash::FreeShapes(); }
};

TEST_F(CrateclashTest, EachBoxDrawsSixRealsInTheirOrder) {
    // Per box: the axis' x, then one value serving as both the axis' y and the first edge, then
    // the other two edges, then centre x and z as r * 6 - 3. So 0.875 gives x = 2.25 and 0.0625
    // gives z = -2.625. The second box draws the axis (0, 0.3, 0), expected as (0, 1, 0), since
    // only its direction counts.
    FakeHost::Script({0.25, 0.5, 0.75, 0.125, 0.875, 0.0625, 0, 0.3, 0.2, 0.1, 0.5, 0.5});
    Crateclash::CreateShapes(2);

    EXPECT_EQ(FakeHost::Draws(), std::vector<FakeHost::Draw>(12, FakeHost::Real()));
    EXPECT_EQ(FakeHost::ScriptLeft(), 0U);
    ASSERT_EQ(Shapes.size(), 2U);

    const OrientedBox expected[] = {
        MakeBox({2.25f, 3, -2.625f}, {0.25f, 0.5f, 0}, 0.5f, 0.75f, 0.125f),
        MakeBox({0, 3, 0}, {0, 1, 0}, 0.3f, 0.2f, 0.1f)};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const OrientedBox box = Shapes[i].Shape;
        for (int k = 0; k < 8; ++k) {
            // Exact comparison is fair: expected and actual boxes come from the same function with
            // the same inputs.
            EXPECT_EQ(box.Corners[k].x, expected[i].Corners[k].x);
            EXPECT_EQ(box.Corners[k].y, expected[i].Corners[k].y);
            EXPECT_EQ(box.Corners[k].z, expected[i].Corners[k].z);
        }
        for (int p = 0; p < 6; ++p) {
            EXPECT_EQ(box.Planes[p].Normal.x, expected[i].Planes[p].Normal.x);
            EXPECT_EQ(box.Planes[p].Normal.y, expected[i].Planes[p].Normal.y);
            EXPECT_EQ(box.Planes[p].Normal.z, expected[i].Planes[p].Normal.z);
            EXPECT_EQ(box.Planes[p].D, expected[i].Planes[p].D);
        }
        const Vec3 colour = Shapes[i].Colour;
        const Vec3 index = DMath::IndexColour(static_cast<int32_t>(i));
        EXPECT_EQ(colour.x, index.x);
        EXPECT_EQ(colour.y, index.y);
        EXPECT_EQ(colour.z, index.z);
        EXPECT_FALSE(Shapes[i].Hit);
    }
}

TEST_F(CrateclashTest, RandomBoxesHangAtHeightThreeWithShortEdges) {
    Crateclash::CreateShapes(30);
    EXPECT_EQ(FakeHost::Draws().size(), 6U * 30);
    for (const OrientedBoxItem& item : Shapes) {
        const OrientedBox box = item.Shape;
        // Corners 0 and 7 are opposite: their midpoint is the centre.
        const Vec3 centre = DMath::Vec3Scale(DMath::Vec3Add(box.Corners[0], box.Corners[7]), 0.5f);
        EXPECT_NEAR(centre.y, 3, 1e-5);
        // The small slack takes up the rounding in a midpoint worked out from two corners.
        EXPECT_TRUE(centre.x >= -3.0001f && centre.x < 3.0001f) << centre.x;
        EXPECT_TRUE(centre.z >= -3.0001f && centre.z < 3.0001f) << centre.z;
        // Corner 0 differs from corner 1, 2 and 4 by one full edge each.
        for (const int k : {1, 2, 4}) {
            const float edge = DMath::Vec3Distance(box.Corners[0], box.Corners[k]);
            EXPECT_TRUE(edge >= 0 && edge < 1.0001f) << edge;
        }
        // Turned about the z axis only: the second axis is z itself.
        EXPECT_EQ(box.Planes[2].Normal.x, 0);
        EXPECT_EQ(box.Planes[2].Normal.y, 0);
        EXPECT_EQ(box.Planes[2].Normal.z, 1);
        EXPECT_EQ(box.Planes[0].Normal.z, 0);
    }
}

TEST_F(CrateclashTest, FlagsAreTheSameInEveryFrame) {
    // Box 1 overlaps both 0 and 2, while 0 and 2 only touch at x = 0.5. Boxes 3 and 4 are clear of
    // the rest.
    Shapes = {Crate(0, 3, 0, 1), Crate(0.5f, 3, 0.5f, 1), Crate(1, 3, 0, 1), Crate(2, 3, 2, 0.5f),
              Crate(-2, 3, 0, 0.5f)};
    Crateclash::UpdateShapes();
    const std::vector<bool> expected = {true, true, true, false, false};
    EXPECT_EQ(Flags(), expected);
    // Repeated frames would expose a flag that toggles or carries over from the frame before.
    for (int frame = 0; frame < 5; ++frame) {
        Crateclash::UpdateShapes();
        EXPECT_EQ(Flags(), expected);
    }

    Crateclash::CreateShapes(30);
    Crateclash::UpdateShapes();
    const std::vector<bool> first = Flags();
    for (int frame = 0; frame < 5; ++frame) {
        Crateclash::UpdateShapes();
        EXPECT_EQ(Flags(), first);
    }
}

TEST_F(CrateclashTest, TouchingBoxesAreNotHit) {
    // Half of each edge adds up to 1, exactly the distance between the centres; contact without
    // depth is no hit.
    Shapes = {Crate(0, 3, 0, 1), Crate(1, 3, 0, 1)};
    Crateclash::UpdateShapes();
    EXPECT_EQ(Flags(), (std::vector<bool>{false, false}));
}

TEST_F(CrateclashTest, ASingleBoxIsNeverHit) {
    Crateclash::CreateShapes(1);
    // Set beforehand to show that the update clears an old flag even when there is no pair to
    // test.
    Shapes[0].Hit = true;
    Crateclash::UpdateShapes();
    EXPECT_FALSE(Shapes[0].Hit);
}

// A count of 0 must make no draws, and updating and drawing must cope with no boxes.
TEST_F(CrateclashTest, AnEmptySceneIsHarmless) {
    Crateclash::CreateShapes(0);
    EXPECT_TRUE(Shapes.empty());
    EXPECT_TRUE(FakeHost::Draws().empty());
    Crateclash::UpdateShapes();
    Crateclash::DrawShapes();
    EXPECT_TRUE(Shapes.empty());
}

} // namespace
