// Edit's figures of the scenes: the figures drawn again from the scene's seed rebuild every
// shape of the scene bit for bit (Orbclash's where its balls start, Crateclash's boxes from their
// centres, leans and sizes), the cursor shape's figures
// rebuild what the frame built, the bounds refuse what the scene cannot hold, and a point picks
// the topmost shape over it.
#include "demos/crateclash/CrateclashEdit.h"
#include "demos/gridclash/GridclashEdit.h"
#include "demos/orbclash/OrbclashEdit.h"
#include "demos/ringclash/RingclashEdit.h"
#include "demos/tiltclash/TiltclashEdit.h"
#include "tests/support/FakeHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// One planar program as these tests drive it.
template <typename Item, typename F> struct Program {
    const char* Title;
    const Edit::Editing<Item, F>& Editing;
    void (*CreateShapes)(int32_t);
    void (*UpdateShapes)();
    void (*FreeShapes)();
};

const Program<Gridclash::AxisRectItem, Gridclash::RectFigures> Grid = {
    "Gridclash", Gridclash::Editing, Gridclash::CreateShapes, Gridclash::UpdateShapes,
    Gridclash::FreeShapes};
const Program<Ringclash::CircleItem, Ringclash::CircleFigures> Ring = {
    "Ringclash", Ringclash::Editing, Ringclash::CreateShapes, Ringclash::UpdateShapes,
    Ringclash::FreeShapes};
const Program<Tiltclash::OrientedRectItem, Tiltclash::RectFigures> Tilt = {
    "Tiltclash", Tiltclash::Editing, Tiltclash::CreateShapes, Tiltclash::UpdateShapes,
    Tiltclash::FreeShapes};

// Over several seeded scenes of 99 shapes: the figures drawn again in the scene's order, built
// the Edit way, give each shape as CreateShapes built it; the cursor shape's figures, at cursors
// and clocks of every kind, give it as the frame built it.
template <typename Item, typename F> void ExpectFiguresRebuildTheScene(const Program<Item, F>& p) {
    SCOPED_TRACE(p.Title);
    for (const uint64_t seed : {1ULL, 7ULL, 0x9e3779b97f4a7c15ULL}) {
        FakeHost::Reset(seed);
        p.CreateShapes(99);
        const std::vector<Item> made = p.Editing.Shapes;
        FakeHost::Reset(seed);
        for (std::size_t i = 0; i < made.size(); ++i) {
            Item rebuilt = made[i];
            std::memset(&rebuilt.Shape, 0xa5, sizeof(rebuilt.Shape));
            p.Editing.Build(rebuilt, p.Editing.Drawn());
            ASSERT_TRUE(Edit::SameShape(rebuilt, made[i])) << seed << ": shape " << i;
        }
        for (const Host::Point at : {Host::Point{0, 0}, Host::Point{321, 77},
                                     Host::Point{-10000, 10000}, Host::Point{639, 479}}) {
            for (const int32_t ms : {0, 1234, -7, 2147483647}) {
                Host::MousePos = at;
                FakeHost::SetElapsedMs(ms);
                p.UpdateShapes();
                const Item& cursor = p.Editing.Shapes.back();
                Item rebuilt = cursor;
                std::memset(&rebuilt.Shape, 0x5a, sizeof(rebuilt.Shape));
                if constexpr (std::is_same_v<Item, Ringclash::CircleItem>) {
                    rebuilt.Shape.Radius = cursor.Shape.Radius; // its own, kept from creation
                }
                p.Editing.Build(rebuilt, p.Editing.OfCursor(rebuilt, at, ms));
                ASSERT_TRUE(Edit::SameShape(rebuilt, cursor)) << at.X << ", " << at.Y << " " << ms;
            }
        }
        p.FreeShapes();
    }
}

TEST(EditFigures, RebuildEveryShapeAsTheSceneBuiltIt) {
    ExpectFiguresRebuildTheScene(Grid);
    ExpectFiguresRebuildTheScene(Ring);
    ExpectFiguresRebuildTheScene(Tilt);
}

// Orbclash's figures are where each ball starts: drawn again from the seed, they rebuild the
// balls as CreateShapes made them, bit for bit, and the frames run again from there end where
// the scene's own frames did.
TEST(EditFigures, RebuildOrbclashsBallsWhereTheyStart) {
    for (const uint64_t seed : {1ULL, 0x9e3779b97f4a7c15ULL}) {
        FakeHost::Reset(seed);
        Orbclash::CreateShapes(70);
        const std::vector<Orbclash::SphereItem> made = Orbclash::Shapes;
        for (int32_t frame = 0; frame < 400; ++frame) {
            Orbclash::UpdateShapes();
        }
        const std::vector<Orbclash::SphereItem> ran = Orbclash::Shapes;
        FakeHost::Reset(seed);
        for (std::size_t i = 0; i < made.size(); ++i) {
            Orbclash::BuildBall(Orbclash::Shapes[i], Orbclash::DrawnFigures());
            ASSERT_TRUE(Edit::SameShape(Orbclash::Shapes[i], made[i])) << seed << ": ball " << i;
        }
        for (int32_t frame = 0; frame < 400; ++frame) {
            Orbclash::UpdateShapes();
        }
        for (std::size_t i = 0; i < ran.size(); ++i) {
            ASSERT_TRUE(Edit::SameShape(Orbclash::Shapes[i], ran[i])) << seed << ": ball " << i;
        }
        Orbclash::FreeShapes();
    }
}

// Crateclash's figures, drawn again from the seed, rebuild its boxes' planes and corners bit for
// bit, through MakeOrientedBox as CreateShapes does.
TEST(EditFigures, RebuildCrateclashsBoxes) {
    for (const uint64_t seed : {1ULL, 5ULL, 0x9e3779b97f4a7c15ULL}) {
        FakeHost::Reset(seed);
        Crateclash::CreateShapes(30);
        const std::vector<Crateclash::OrientedBoxItem> made = Crateclash::Shapes;
        FakeHost::Reset(seed);
        for (std::size_t i = 0; i < made.size(); ++i) {
            Crateclash::OrientedBoxItem rebuilt{};
            Crateclash::BuildBox(rebuilt, Crateclash::DrawnFigures());
            ASSERT_TRUE(Edit::SameShape(rebuilt, made[i])) << seed << ": box " << i;
        }
        Crateclash::FreeShapes();
    }
}

// Each figure in turn set to what no scene holds, the others fine: that one is refused.
template <typename Item, typename F> void ExpectBoundsRefuse(const Program<Item, F>& p) {
    SCOPED_TRACE(p.Title);
    FakeHost::Reset(3);
    const F fine = p.Editing.Drawn();
    EXPECT_EQ(Edit::FirstRefused(fine, p.Editing.Bounded), -1);
    constexpr float Nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    for (std::size_t k = 0; k < Edit::FigureCount<F>; ++k) {
        const Edit::Bounds bounds = p.Editing.Bounded[k];
        for (const float wrong : {Nan, Infinity, -Infinity, std::nextafter(bounds.Most, Infinity),
                                  std::nextafter(bounds.Least, -Infinity), 3e38F}) {
            F figures = fine;
            std::memcpy(reinterpret_cast<float*>(&figures) + k, &wrong, sizeof(float));
            EXPECT_EQ(Edit::FirstRefused(figures, p.Editing.Bounded), static_cast<int32_t>(k))
                << "figure " << k << " = " << wrong;
        }
        for (const float right : {bounds.Least, bounds.Most}) {
            F figures = fine;
            std::memcpy(reinterpret_cast<float*>(&figures) + k, &right, sizeof(float));
            EXPECT_EQ(Edit::FirstRefused(figures, p.Editing.Bounded), -1);
        }
    }
}

TEST(EditFigures, RefuseWhatTheSceneCannotHold) {
    ExpectBoundsRefuse(Grid);
    ExpectBoundsRefuse(Ring);
    ExpectBoundsRefuse(Tilt);
    // A size below nothing is refused, nothing itself is not.
    EXPECT_EQ(
        Edit::FirstRefused(Gridclash::RectFigures{{1, 2}, -0.5F, 3}, Gridclash::Editing.Bounded),
        2);
    EXPECT_EQ(Edit::FirstRefused(Ringclash::CircleFigures{{1, 2}, 0}, Ringclash::Editing.Bounded),
              -1);
}

TEST(EditFigures, ATurnedRectangleCoversItsInsideAndEdgesOnly) {
    Tiltclash::OrientedRectItem item{};
    // 40 by 10 about (100, 100), a quarter turn: 10 wide and 40 high on the screen.
    Tiltclash::BuildRect(item, {{100, 100}, static_cast<float>(std::numbers::pi / 2), 40, 10});
    EXPECT_TRUE(Tiltclash::Covers(item, 100, 100));
    EXPECT_TRUE(Tiltclash::Covers(item, 104, 119));
    EXPECT_FALSE(Tiltclash::Covers(item, 119, 104));
    EXPECT_FALSE(Tiltclash::Covers(item, 100, 121));
    Ringclash::CircleItem circle{};
    Ringclash::BuildCircle(circle, {{10, 10}, 5});
    EXPECT_TRUE(Ringclash::Covers(circle, 13, 14)); // on the rim
    EXPECT_FALSE(Ringclash::Covers(circle, 14, 14));
}

} // namespace
