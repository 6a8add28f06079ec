// Crateclash's layer: the camera a frame drew with, the picked box, and what the explanation
// shows of the others.
#include "demos/crateclash/CrateclashExplain.h"
#include "tests/support/FakeHost.h"
#include "tests/support/TestCamera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Crateclash::FrameExplanation;
using Crateclash::OrientedBoxItem;
using Crateclash::Shapes;
using DMath::Vec3;

OrientedBoxItem Cube(Vec3 centre, float size) {
    OrientedBoxItem item{};
    Col3D::MakeOrientedBox(centre, {1, 0, 0}, {0, 0, 1}, size, size, size, item.Shape);
    return item;
}

TEST(FrameCamera, AWindowPointsRayPassesThroughThePointDrawnThere) {
    for (const double heading : {0.0, 35.0, 123.4, 300.0}) {
        const FrameCamera::Camera camera = TestCamera::Spatial(heading);
        for (const Vec3 point : {Vec3{0, 3, 0}, Vec3{2.5f, 3.4f, -2.9f}, Vec3{-3, 0, 3}}) {
            const FrameCamera::WindowPoint shown = FrameCamera::Project(camera, point);
            ASSERT_EQ(shown.InFront, 1);
            FrameCamera::Ray ray{};
            ASSERT_TRUE(FrameCamera::RayThrough(camera, shown.X, shown.Y, ray));
            // The distance of the point from the ray's line.
            const double d[3] = {ray.Direction[0], ray.Direction[1], ray.Direction[2]};
            const double p[3] = {point.x - ray.Origin[0], point.y - ray.Origin[1],
                                 point.z - ray.Origin[2]};
            const double along = (p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) /
                                 (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            const double off =
                std::hypot(p[0] - along * d[0], p[1] - along * d[1], p[2] - along * d[2]);
            EXPECT_LT(off, 1e-3) << heading;
            EXPECT_GT(along, 0);
            EXPECT_LT(along, 1);
        }
    }
}

TEST(FrameCamera, TheEyeIsWhereTheCameraStands) {
    Vec3 eye{};
    ASSERT_TRUE(FrameCamera::EyeOf(TestCamera::Head(10), eye));
    EXPECT_NEAR(eye.x, 0, 1e-4);
    EXPECT_NEAR(eye.y, 0, 1e-4);
    EXPECT_NEAR(eye.z, 10, 1e-3);
    // The spatial camera: 8 units out, raised by 30 degrees, turned by the heading.
    ASSERT_TRUE(FrameCamera::EyeOf(TestCamera::Spatial(90), eye));
    EXPECT_NEAR(eye.y, 4, 1e-3);
    EXPECT_NEAR(std::hypot(eye.x, eye.z), 8 * std::cos(std::numbers::pi / 6), 1e-3);

    EXPECT_EQ(FrameCamera::Project(TestCamera::Head(10), {0, 0, 11}).InFront, 0);
    const FrameCamera::Camera flat{};
    FrameCamera::Ray ray{};
    EXPECT_FALSE(FrameCamera::RayThrough(flat, 320, 240, ray));
    EXPECT_FALSE(FrameCamera::EyeOf(flat, eye));
}

TEST(CrateclashPicking, TheNearestBoxUnderThePointIsPicked) {
    const FrameCamera::Camera camera = TestCamera::Head(10);
    const OrientedBoxItem near = Cube({0, 0, 0}, 1);
    const OrientedBoxItem far = Cube({0, 0, -3}, 1);
    const OrientedBoxItem aside = Cube({3, 0, -3}, 1);
    const OrientedBoxItem boxes[] = {far, near, aside};
    EXPECT_EQ(Crateclash::BoxAt(boxes, camera, 320, 240), 1);
    const OrientedBoxItem reversed[] = {near, far, aside};
    EXPECT_EQ(Crateclash::BoxAt(reversed, camera, 320, 240), 0);
    const FrameCamera::WindowPoint shown = FrameCamera::Project(camera, {3, 0, -3});
    EXPECT_EQ(Crateclash::BoxAt(boxes, camera, shown.X, shown.Y), 2);
    EXPECT_EQ(Crateclash::BoxAt(boxes, camera, 320, 20), -1);
}

TEST(CrateclashOutline, OnlyTheEdgesOfFacesTowardsTheEyeShow) {
    // Axes A = +x, B = +z, G = A x B = -y: seen head on from +z, the near face is that of the
    // corners with +B, bit 1 clear.
    const OrientedBoxItem cube = Cube({0, 0, 0}, 1);
    const FrameExplanation e = Crateclash::ExplainFrame({&cube, 1}, 0, TestCamera::Head(10));
    int32_t n = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (int corner = 0; corner < 8; ++corner) {
            if ((corner >> axis & 1) == 0) {
                const bool nearFace = axis != 1 && (corner & 2) == 0;
                EXPECT_EQ(e.Edges[n].Visible != 0, nearFace) << axis << ", " << corner;
                EXPECT_EQ(e.Edges[n].From.InFront, 1);
                ++n;
            }
        }
    }
}

class CrateclashExplainTest : public testing::Test {
  protected:
    void SetUp() override { FakeHost::Reset(11); }
    void TearDown() override { Crateclash::FreeShapes(); }
};

TEST_F(CrateclashExplainTest, OutlinesThePlanesOfTheNearestSeparatedBoxes) {
    // From box 0: 1 overlaps it, 2 is 2 apart, 3 is 3 apart, 4 is 5 apart, 5 is 4 apart.
    Shapes = {Cube({0, 3, 0}, 1), Cube({0.5f, 3, 0}, 1), Cube({2, 3, 0}, 1),
              Cube({0, 3, 3}, 1), Cube({-5, 3, 0}, 1),   Cube({0, 3, -4}, 1)};
    Crateclash::UpdateShapes();
    const FrameExplanation e = Crateclash::ExplainFrame(Shapes, 6, TestCamera::Spatial(20));
    EXPECT_EQ(e.Picked, 0) << "the pick wraps round the count";
    EXPECT_EQ(e.PickedHit, 1);
    EXPECT_EQ(e.Overlapping, 1);
    ASSERT_EQ(e.OtherCount, 5);
    EXPECT_EQ(e.Others[0].Index, 1);
    EXPECT_TRUE(e.Others[0].Test.Collide);
    ASSERT_EQ(e.OutlineCount, Crateclash::MostPlaneOutlines);
    const int32_t nearest[] = {2, 3, 5};
    for (int32_t k = 0; k < e.OutlineCount; ++k) {
        const Crateclash::OtherBox& other = e.Others[e.Outlines[k].Other];
        EXPECT_EQ(other.Index, nearest[k]);
        // The plane the test stopped on, the one that separates them.
        EXPECT_EQ(e.Outlines[k].Step, other.Test.Count - 1);
        EXPECT_TRUE(other.Test.Steps[e.Outlines[k].Step].Holds);
        for (const FrameCamera::WindowPoint& corner : e.Outlines[k].Corners) {
            EXPECT_EQ(corner.InFront, 1);
        }
    }
}

TEST_F(CrateclashExplainTest, EachPickedBoxIsHighlightedExactlyWhenItOverlapsAnother) {
    Crateclash::CreateShapes(30);
    Crateclash::UpdateShapes();
    int32_t hit = 0;
    for (int32_t picked = 0; picked < 30; ++picked) {
        const FrameExplanation e =
            Crateclash::ExplainFrame(Shapes, picked, TestCamera::Spatial(35));
        ASSERT_EQ(e.PickedHit != 0, e.Overlapping > 0) << picked;
        ASSERT_EQ(e.OtherCount, 29);
        hit += e.PickedHit;
    }
    EXPECT_GT(hit, 0);
    EXPECT_EQ(Crateclash::ExplainFrame({}, 0, TestCamera::Spatial(0)).Picked, -1);
}

} // namespace
