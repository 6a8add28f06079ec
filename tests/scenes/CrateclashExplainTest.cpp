// Crateclash's layer: the camera a frame drew with, the picked box, and what the explanation
// shows of the others.
#include "demos/crateclash/CrateclashExplain.h"
#include "Exactness/Cases.h"
#include "tests/support/ExplanationCheck.h"
#include "tests/support/FakeHost.h"
#include "tests/support/Pairs.h"
#include "tests/support/TestCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

using Crateclash::FrameExplanation;
using Crateclash::OrientedBoxItem;
using Crateclash::Shapes;
using DMath::Vec3;

// The two axes given are A = +x and B = +z and the three sizes are equal, so the cube stands
// square to the world. The item's other members stay zero, as no scene has set them.
OrientedBoxItem Cube(Vec3 centre, float size) {
    OrientedBoxItem item{};
    Col3D::MakeOrientedBox(centre, {1, 0, 0}, {0, 0, 1}, size, size, size, item.Shape);
    return item;
}

// A round trip: Project takes a point to the window, RayThrough takes that window point back to a
// ray, and the ray must pass through the point it began with. Project loses the depth, so the ray
// is compared as a whole line and not by a single point on it.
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
            // The foot of the perpendicular from the point to the line, as a fraction of
            // Direction. Dividing by the squared length of d makes this right for a Direction of
            // any length.
            const double along = (p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) /
                                 (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            // What is left of p once its part along d is taken away stands at right angles to the
            // ray, so its length is the point's distance from the line.
            const double off =
                std::hypot(p[0] - along * d[0], p[1] - along * d[1], p[2] - along * d[2]);
            EXPECT_LT(off, 1e-3) << heading;
            // With along between 0 and 1 the point lies between Origin and Origin + Direction: in
            // front of the ray's start and no further than its end. A ray pointing backwards would
            // pass the distance check but fail here.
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
    // The height is 8 * sin 30 = 4 at any heading.
    EXPECT_NEAR(eye.y, 4, 1e-3);
    // The distance from the vertical axis is 8 * cos 30, about 6.93. Taking x and z together keeps
    // the check independent of which way the heading turns.
    EXPECT_NEAR(std::hypot(eye.x, eye.z), 8 * std::cos(std::numbers::pi / 6), 1e-3);

    // The eye stands at z = 10 and looks towards smaller z, so a point at z = 11 is behind it and
    // must not count as in front.
    EXPECT_EQ(FrameCamera::Project(TestCamera::Head(10), {0, 0, 11}).InFront, 0);
    // A camera that no frame has filled in gives no ray and no eye; both functions must say so by
    // returning false, and callers have to check that before using the output.
    const FrameCamera::Camera flat{};
    FrameCamera::Ray ray{};
    EXPECT_FALSE(FrameCamera::RayThrough(flat, 320, 240, ray));
    EXPECT_FALSE(FrameCamera::EyeOf(flat, eye));
}

// The centre of the 640 by 480 window looks straight down the z axis, through the box at z = 0
// first and the one at z = -3 after it. BoxAt returns an index into the array it is given, or -1
// when the point is over no box.
TEST(CrateclashPicking, TheNearestBoxUnderThePointIsPicked) {
    const FrameCamera::Camera camera = TestCamera::Head(10);
    const OrientedBoxItem near = Cube({0, 0, 0}, 1);
    const OrientedBoxItem far = Cube({0, 0, -3}, 1);
    const OrientedBoxItem aside = Cube({3, 0, -3}, 1);
    const OrientedBoxItem boxes[] = {far, near, aside};
    EXPECT_EQ(Crateclash::BoxAt(boxes, camera, 320, 240), 1);
    // The same two boxes in the other order: the answer must follow the depth, so neither the
    // first nor the last box hit in array order will do.
    const OrientedBoxItem reversed[] = {near, far, aside};
    EXPECT_EQ(Crateclash::BoxAt(reversed, camera, 320, 240), 0);
    // The projected centre of the third box gives a window point sure to lie over it, with no
    // pixel position worked out by hand.
    const FrameCamera::WindowPoint shown = FrameCamera::Project(camera, {3, 0, -3});
    EXPECT_EQ(Crateclash::BoxAt(boxes, camera, shown.X, shown.Y), 2);
    EXPECT_EQ(Crateclash::BoxAt(boxes, camera, 320, 20), -1);
}

TEST(CrateclashOutline, OnlyTheEdgesOfFacesTowardsTheEyeShow) {
    // Axes A = +x, B = +z, G = A x B = -y: seen head on from +z, the near face is that of the
    // corners with +B, bit 1 clear.
    const OrientedBoxItem cube = Cube({0, 0, 0}, 1);
    const FrameExplanation e = Crateclash::ExplainFrame({&cube, 1}, 0, TestCamera::Head(10));
    // n counts the edges in the order ExplainFrame must store them: by axis, then by starting
    // corner. A change of that order there has to be made here too.
    int32_t n = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (int corner = 0; corner < 8; ++corner) {
            // An edge along an axis joins two corners that differ only in that axis's bit. Taking
            // the corner with the bit clear counts each edge once: 4 for each axis, 12 in all.
            if ((corner >> axis & 1) == 0) {
                // Four edges qualify: along axis 0 those from corners 0 and 4, along axis 2 those
                // from corners 0 and 1. Edges along axis 1 run away from the eye and join the near
                // face to the far one, so they are never wholly on the near face.
                const bool nearFace = axis != 1 && (corner & 2) == 0;
                EXPECT_EQ(e.Edges[n].Visible != 0, nearFace) << axis << ", " << corner;
                EXPECT_EQ(e.Edges[n].From.InFront, 1);
                ++n;
            }
        }
    }
}

// Empty when the focus's steps are, bit for bit, those ExplainOrientedBoxesCollide takes for the
// pair, and those the test's plain order takes; else what differs.
std::string FocusMismatch(const Crateclash::FocusedPair& focus, const Col3D::OrientedBox& first,
                          const Col3D::OrientedBox& second) {
    const Col3D::OrientedBoxesExplanation want = Col3D::ExplainOrientedBoxesCollide(first, second);
    const Col3D::OrientedBoxesExplanation& got = focus.Test;
    // Equal counts come first, since the loop below reads both step lists up to the one count.
    if (got.Count != want.Count || got.Collide != want.Collide) {
        return "Count or Collide";
    }
    for (int32_t k = 0; k < got.Count; ++k) {
        const Col3D::FacePlaneStep& a = got.Steps[k];
        const Col3D::FacePlaneStep& b = want.Steps[k];
        // The floats go through Same because == would call 0 and -0 equal and a NaN different from
        // itself, which is not a comparison of bits.
        bool same = a.Owner == b.Owner && a.Plane == b.Plane && a.FirstSide == b.FirstSide &&
                    a.SecondSide == b.SecondSide && a.Holds == b.Holds &&
                    a.Touching == b.Touching && a.Line == b.Line &&
                    ExplanationCheck::Same(a.D, b.D) &&
                    ExplanationCheck::Same(a.Normal.x, b.Normal.x) &&
                    ExplanationCheck::Same(a.Normal.y, b.Normal.y) &&
                    ExplanationCheck::Same(a.Normal.z, b.Normal.z);
        for (int c = 0; c < 8; ++c) {
            same = same && ExplanationCheck::Same(a.FirstDistances[c], b.FirstDistances[c]) &&
                   ExplanationCheck::Same(a.SecondDistances[c], b.SecondDistances[c]);
        }
        if (!same) {
            return ExplanationCheck::AtStep(k, "differs");
        }
        // Equal numbers are not enough: every step taken also needs a plane to show for it.
        if (focus.Planes[k].Drawn == 0) {
            return ExplanationCheck::AtStep(k, "no plane drawn");
        }
    }
    return ExplanationCheck::Mismatch(first, second);
}

OrientedBoxItem Item(const Col3D::OrientedBox& box) {
    OrientedBoxItem item{};
    item.Shape = box;
    return item;
}

// The pair sets of the agreement tests and benchmarks, the scene's and those a hair from
// contact: the focus on each pair, either way round, walks the test's own steps.
TEST(CrateclashFocus, TheStepsAreTheTestsOwn) {
    const FrameCamera::Camera camera = TestCamera::Spatial(35);
    for (const auto& pairs :
         {Pairs::SceneCrates(Pairs::SceneSeed), Pairs::NearCrates(Pairs::NearSeed)}) {
        // An empty set would let the loop below pass without having checked a pair.
        ASSERT_FALSE(pairs.empty());
        for (std::size_t n = 0; n < pairs.size(); n += 7) {
            const OrientedBoxItem items[] = {Item(pairs[n].First.Shape),
                                             Item(pairs[n].Second.Shape)};
            // Here the partner is asked for by index. The swapped call below leaves it out and
            // gets the nearest box, which among two can only be the other one.
            const FrameExplanation e = Crateclash::ExplainFrame(items, 0, camera, 1);
            ASSERT_EQ(e.Focus.Shown, 1);
            ASSERT_EQ(e.Focus.Boxes[1].Index, 1);
            ASSERT_EQ(FocusMismatch(e.Focus, items[0].Shape, items[1].Shape), "") << n;
            const FrameExplanation swapped = Crateclash::ExplainFrame(items, 1, camera);
            ASSERT_EQ(FocusMismatch(swapped.Focus, items[1].Shape, items[0].Shape), "") << n;
            // The exact answer carries its own copy of the test's verdict, and it must agree with
            // the steps shown beside it.
            ASSERT_EQ(e.Focus.Exact.TestCollide != 0, e.Focus.Test.Collide) << n;
        }
    }
}

// The inset frames the pair: the smaller box whole and at least the share of the width the
// page needs to show it on a phone, however far its partner lies.
TEST(CrateclashFocus, TheInsetShowsTheSmallerBoxLargeAndWhole) {
    const FrameCamera::Camera camera = TestCamera::Spatial(20);
    for (const float apart : {0.6f, 2.0f, 5.0f}) {
        const OrientedBoxItem items[] = {Cube({0, 3, 0}, 1), Cube({apart, 3, 0.5f}, 0.05f)};
        const Crateclash::FocusedPair f = Crateclash::ExplainFrame(items, 0, camera).Focus;
        ASSERT_EQ(f.Shown, 1);
        float low[2] = {std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::infinity()};
        // Low starts at plus infinity and high at minus infinity, so the first corner sets both.
        float high[2] = {-low[0], -low[1]};
        // Boxes[0] is the picked box and Boxes[1] its partner, here the small one of size 0.05.
        // Its eight corners must all fall inside the window, and the larger side of their bounds
        // must reach a quarter of the width, 0.25 * 640 = 160.
        for (const FrameCamera::WindowPoint& p : f.Boxes[1].Corners) {
            EXPECT_EQ(p.InFront, 1);
            EXPECT_GE(p.X, 0) << apart;
            EXPECT_LE(p.X, 640) << apart;
            EXPECT_GE(p.Y, 0) << apart;
            EXPECT_LE(p.Y, 480) << apart;
            low[0] = std::min(low[0], p.X);
            high[0] = std::max(high[0], p.X);
            low[1] = std::min(low[1], p.Y);
            high[1] = std::max(high[1], p.Y);
        }
        // Across: its larger extent on the screen.
        EXPECT_GE(std::max(high[0] - low[0], high[1] - low[1]), 0.25 * 640 - 0.01) << apart;
    }
}

// The constructed pairs of the exactness figure, stepped through: their steps are the test's,
// and the exact answer is the one the cases state, its deciding plane drawn.
TEST(CrateclashFocus, AConstructedPairCarriesTheExactAnswer) {
    const auto cases = Exactness::OrientedBoxCases();
    // The position in the case list is also the number FocusOnCase takes, so the order of the
    // cases matters, above all for case 0 below.
    for (int32_t k = 0; k < static_cast<int32_t>(cases.size()); ++k) {
        const Exactness::OrientedBoxCase& c = cases[static_cast<std::size_t>(k)];
        const Crateclash::FocusedPair f = Crateclash::FocusOnCase(k);
        EXPECT_EQ(f.Case, k);
        EXPECT_EQ(FocusMismatch(f, Exactness::Built(c.First), Exactness::Built(c.Second)), "")
            << c.Name;
        // The test's verdict and the exact one are checked separately, because a case may state
        // different answers for the two.
        EXPECT_EQ(f.Test.Collide, c.Expected.TestCollide) << c.Name;
        EXPECT_EQ(f.Exact.ExactCollide != 0, c.Expected.ExactCollide) << c.Name;
        EXPECT_EQ(f.Exact.Cause, static_cast<int32_t>(c.Expected.Why)) << c.Name;
        EXPECT_EQ(f.ExactPlane.Drawn, 1) << c.Name;
    }
    // The test calls it overlapping; a plane along an edge of each parts the boxes.
    const Crateclash::FocusedPair edges = Crateclash::FocusOnCase(0);
    EXPECT_TRUE(edges.Test.Collide);
    // All the face planes were tried and none parted the boxes, which is how the test comes to
    // report an overlap.
    EXPECT_EQ(edges.Test.Count, Col3D::FacePlaneCount);
    EXPECT_EQ(edges.Exact.Along, Exactness::Along::EdgeCross);
    EXPECT_GT(edges.Exact.Margin, 0.4f);
}

// Shapes is shared by the whole program, so each test frees it afterwards and leaves nothing for
// the next. The reset seeds the host, so CreateShapes draws the same scene on every run.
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
    // Box 1 is the nearest but overlaps, so no plane separates it and it gets no outline. The
    // others follow by distance: 2 at 2, 3 at 3, 5 at 4; box 4, at 5, comes too late.
    const int32_t nearest[] = {2, 3, 5};
    for (int32_t k = 0; k < e.OutlineCount; ++k) {
        // Other is a position in Others, not in Shapes; the Index found there leads back to
        // Shapes.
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
    // Without a single overlap in the scene, the check in the loop would only have compared false
    // with false.
    EXPECT_GT(hit, 0);
    // With no boxes there is no count for the pick to wrap round, so Picked is -1.
    EXPECT_EQ(Crateclash::ExplainFrame({}, 0, TestCamera::Spatial(0)).Picked, -1);
}

TEST_F(CrateclashExplainTest, ThePartnerIsTheOneAskedForOrElseTheNearest) {
    Crateclash::CreateShapes(30);
    Crateclash::UpdateShapes();
    const FrameCamera::Camera camera = TestCamera::Spatial(35);
    for (int32_t picked = 0; picked < 30; ++picked) {
        const int32_t nearest = Crateclash::NearestTo(Shapes, picked);
        // No request, the picked box itself, another box, and one past the end. Only the third is
        // honoured: for picked = 27 it asks for (27 + 5) % 30 = 2. The rest fall back to the
        // nearest.
        for (const int32_t asked : {-1, picked, (picked + 5) % 30, 30}) {
            const FrameExplanation e = Crateclash::ExplainFrame(Shapes, picked, camera, asked);
            const int32_t want = asked >= 0 && asked < 30 && asked != picked ? asked : nearest;
            ASSERT_EQ(e.Focus.Boxes[0].Index, picked);
            ASSERT_EQ(e.Focus.Boxes[1].Index, want) << picked << ", " << asked;
            ASSERT_EQ(FocusMismatch(e.Focus, Shapes[picked].Shape, Shapes[want].Shape), "");
        }
        // No box lies nearer than the one taken by default.
        const auto distance = [&](int32_t i) {
            // Corners 0 and 7 are opposite, as all three bits differ, so their midpoint is the
            // box's centre. The difference of two centres is then (c + d - a - b) / 2 on each
            // axis.
            const Vec3 a = Shapes[picked].Shape.Corners[0];
            const Vec3 b = Shapes[picked].Shape.Corners[7];
            const Vec3 c = Shapes[i].Shape.Corners[0];
            const Vec3 d = Shapes[i].Shape.Corners[7];
            return std::hypot((c.x + d.x - a.x - b.x) / 2.0, (c.y + d.y - a.y - b.y) / 2.0,
                              (c.z + d.z - a.z - b.z) / 2.0);
        };
        for (int32_t i = 0; i < 30; ++i) {
            // The picked box is left out, as its distance to itself is 0. Ties are allowed:
            // another box may lie just as near.
            if (i != picked) {
                EXPECT_GE(distance(i), distance(nearest)) << picked << ", " << i;
            }
        }
    }
    // A lone box has no partner to be tested against, so no focus is shown.
    const OrientedBoxItem one = Cube({0, 3, 0}, 1);
    EXPECT_EQ(Crateclash::ExplainFrame({&one, 1}, 0, camera).Focus.Shown, 0);
}

} // namespace
