// What the pages will call, in every build the pages have: the constructed cases give their
// stated answers, and a frame's comparison finds the disagreements that comparing each pair on
// its own finds, the bounds' shortcut changing none. (The answers themselves are held to the
// rational reference in ExactnessTest.cpp, where GMP is.)
#include "Exactness/Cases.h"
#include "Exactness/Frame.h"
#include "tests/support/ExplanationCheck.h"
#include "tests/support/Pairs.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Exactness::Cause;
using Exactness::Comparison;

void ExpectVerdicts(const char* name, const Comparison& c, const Exactness::Verdicts& expected) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(c.Certain);
    EXPECT_EQ(c.TestCollide, expected.TestCollide);
    EXPECT_EQ(c.ExactCollide, expected.ExactCollide);
    EXPECT_EQ(c.Why, expected.Why);
}

TEST(ExactnessCases, GiveTheirStatedAnswers) {
    for (const auto& c : Exactness::AxisRectCases()) {
        ExpectVerdicts(c.Name, Exactness::CompareAxisRects(c.First, c.Second), c.Expected);
    }
    for (const auto& c : Exactness::CircleCases()) {
        ExpectVerdicts(c.Name, Exactness::CompareCircles(c.First, c.Second), c.Expected);
    }
    for (const auto& c : Exactness::OrientedRectCases()) {
        ExpectVerdicts(
            c.Name,
            Exactness::CompareOrientedRects(Exactness::Built(c.First), Exactness::Built(c.Second)),
            c.Expected);
    }
    for (const auto& c : Exactness::SphereCases()) {
        ExpectVerdicts(c.Name, Exactness::CompareSpheres(c.First, c.Second), c.Expected);
    }
    for (const auto& c : Exactness::OrientedBoxCases()) {
        ExpectVerdicts(
            c.Name,
            Exactness::CompareOrientedBoxes(Exactness::Built(c.First), Exactness::Built(c.Second)),
            c.Expected);
    }
}

template <typename Kind> struct Item { Kind Shape; };

// A frame of the near pairs' shapes side by side: each near pair a hair from contact, most
// other pairs far apart. The first 60 pairs only are taken, shape by shape: a copy of all the
// near boxes would not fit in the WebAssembly build's memory.
template <typename Element, typename Shape>
void ExpectFrameAsPairByPair(const std::vector<Pairs::Pair<Element>>& pairs,
                             Comparison (*compare)(const Shape&, const Shape&),
                             bool (*test)(const Shape&, const Shape&)) {
    std::vector<Item<Shape>> items;
    for (size_t n = 0; n < 60 && n < pairs.size(); ++n) {
        items.push_back({Pairs::ShapeOf(pairs[n].First)});
        items.push_back({Pairs::ShapeOf(pairs[n].Second)});
    }
    const Exactness::FrameComparison frame =
        Exactness::CompareFrame(std::span<const Item<Shape>>(items), compare, test);
    std::array<int32_t, Exactness::CauseCount> byCause{};
    std::vector<std::array<int32_t, 2>> disagreeing;
    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Comparison c = compare(items[i].Shape, items[j].Shape);
            if (c.TestCollide != c.ExactCollide) {
                ++byCause[static_cast<size_t>(c.Why)];
                disagreeing.push_back({static_cast<int32_t>(i), static_cast<int32_t>(j)});
            }
        }
    }
    EXPECT_EQ(frame.Pairs, static_cast<int32_t>(items.size() * (items.size() - 1) / 2));
    EXPECT_EQ(frame.Disagreeing, static_cast<int32_t>(disagreeing.size()));
    EXPECT_EQ(frame.Uncertain, 0);
    for (size_t k = 0; k < byCause.size(); ++k) {
        EXPECT_EQ(frame.ByCause[k], byCause[k]) << Exactness::CauseName(static_cast<Cause>(k));
    }
    ASSERT_EQ(frame.Shown, static_cast<int32_t>(std::min<size_t>(
                               disagreeing.size(), Exactness::MostDisagreementsShown)));
    for (int32_t k = 0; k < frame.Shown; ++k) {
        EXPECT_EQ(frame.Disagreements[k].First, disagreeing[static_cast<size_t>(k)][0]);
        EXPECT_EQ(frame.Disagreements[k].Second, disagreeing[static_cast<size_t>(k)][1]);
    }
}

TEST(ExactnessFrame, FindsWhatEachPairOnItsOwnFinds) {
    ExpectFrameAsPairByPair(Pairs::NearCircles(Pairs::NearSeed), Exactness::CompareCircles,
                            Col2D::CirclesCollide);
    ExpectFrameAsPairByPair(Pairs::NearAxisRects(Pairs::NearSeed), Exactness::CompareAxisRects,
                            Col2D::AxisRectsCollide);
    ExpectFrameAsPairByPair(Pairs::NearTiltRects(Pairs::NearSeed), Exactness::CompareOrientedRects,
                            Col2D::OrientedRectsCollide);
    ExpectFrameAsPairByPair(Pairs::NearSpheres(Pairs::NearSeed), Exactness::CompareSpheres,
                            Col3D::SpheresCollide);
    ExpectFrameAsPairByPair(Pairs::NearCrates(Pairs::NearSeed), Exactness::CompareOrientedBoxes,
                            Col3D::OrientedBoxesCollide);
}

void ExpectSameFrame(const Exactness::FrameComparison& remembered,
                     const Exactness::FrameComparison& afresh) {
    EXPECT_EQ(remembered.Pairs, afresh.Pairs);
    EXPECT_EQ(remembered.Disagreeing, afresh.Disagreeing);
    EXPECT_EQ(remembered.Uncertain, afresh.Uncertain);
    for (size_t k = 0; k < Exactness::CauseCount; ++k) {
        EXPECT_EQ(remembered.ByCause[k], afresh.ByCause[k]);
    }
    ASSERT_EQ(remembered.Shown, afresh.Shown);
    for (int32_t k = 0; k < afresh.Shown; ++k) {
        const Exactness::PairComparison& r = remembered.Disagreements[k];
        const Exactness::PairComparison& a = afresh.Disagreements[k];
        EXPECT_EQ(r.First, a.First);
        EXPECT_EQ(r.Second, a.Second);
        EXPECT_EQ(r.Compared.Why, a.Compared.Why);
        EXPECT_EQ(r.Compared.Steps, a.Compared.Steps);
        EXPECT_EQ(r.Compared.Deciding.Kind, a.Compared.Deciding.Kind);
        EXPECT_EQ(r.Compared.Deciding.Index, a.Compared.Deciding.Index);
        EXPECT_EQ(r.Compared.Deciding.Other, a.Compared.Deciding.Other);
        for (size_t axis = 0; axis < 3; ++axis) {
            EXPECT_TRUE(ExplanationCheck::Same(r.Compared.Deciding.Normal[axis],
                                               a.Compared.Deciding.Normal[axis]));
        }
        EXPECT_TRUE(ExplanationCheck::Same(r.Compared.Deciding.Offset, a.Compared.Deciding.Offset));
        EXPECT_TRUE(ExplanationCheck::Same(r.Compared.Deciding.Margin, a.Compared.Deciding.Margin));
    }
}

// Frame after frame, a frame memory gives what comparing every pair afresh gives, whichever
// shapes the frame moved: none, the last one (as the cursor moves it), a few, all of them, and
// when the count of items changes. The shapes come from the near pairs, so that the frames
// hold disagreements.
template <typename Element, typename Shape>
void ExpectRememberedAsAfresh(const std::vector<Pairs::Pair<Element>>& pairs,
                              Comparison (*compare)(const Shape&, const Shape&),
                              bool (*test)(const Shape&, const Shape&)) {
    std::vector<Shape> pool;
    for (size_t n = 0; n < 60 && n < pairs.size(); ++n) {
        pool.push_back(Pairs::ShapeOf(pairs[n].First));
        pool.push_back(Pairs::ShapeOf(pairs[n].Second));
    }
    std::vector<Item<Shape>> items;
    for (size_t n = 0; n < 50; ++n) {
        items.push_back({pool[n]});
    }
    std::mt19937 random(29);
    const auto any = [&] { return pool[random() % pool.size()]; };
    Exactness::FrameMemory<Shape> memory;
    for (int frame = 0; frame < 16; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        switch (frame % 4) {
        case 0: // none moved
            break;
        case 1: // the last, as the cursor moves it
            items.back().Shape = any();
            break;
        case 2: // a few, and a shape changed back to what it was
            items[random() % items.size()].Shape = any();
            items[random() % items.size()].Shape = any();
            std::swap(items[3], items[17]);
            break;
        default: // all of them, and one more or one fewer
            for (Item<Shape>& item : items) {
                item.Shape = any();
            }
            if (frame % 8 == 3) {
                items.push_back({any()});
            } else {
                items.pop_back();
            }
        }
        const std::span<const Item<Shape>> shown(items);
        ExpectSameFrame(Exactness::CompareFrame(shown, compare, test, memory),
                        Exactness::CompareFrame(shown, compare, test));
    }
}

TEST(ExactnessFrame, RemembersWhatComparingAfreshFinds) {
    ExpectRememberedAsAfresh(Pairs::NearCircles(Pairs::NearSeed), Exactness::CompareCircles,
                             Col2D::CirclesCollide);
    ExpectRememberedAsAfresh(Pairs::NearAxisRects(Pairs::NearSeed), Exactness::CompareAxisRects,
                             Col2D::AxisRectsCollide);
    ExpectRememberedAsAfresh(Pairs::NearTiltRects(Pairs::NearSeed), Exactness::CompareOrientedRects,
                             Col2D::OrientedRectsCollide);
    ExpectRememberedAsAfresh(Pairs::NearSpheres(Pairs::NearSeed), Exactness::CompareSpheres,
                             Col3D::SpheresCollide);
    ExpectRememberedAsAfresh(Pairs::NearCrates(Pairs::NearSeed), Exactness::CompareOrientedBoxes,
                             Col3D::OrientedBoxesCollide);
}

// Crateclash's frame with the edge-against-edge pair in it: that pair alone is shown.
TEST(ExactnessFrame, ShowsTheEdgeAgainstEdgePair) {
    const Exactness::OrientedBoxCase& example = Exactness::OrientedBoxCases()[0];
    const Exactness::Crate far{{5, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 1, 1}};
    const Item<Col3D::OrientedBox> items[] = {{Exactness::Built(far)},
                                              {Exactness::Built(example.First)},
                                              {Exactness::Built(example.Second)}};
    const Exactness::FrameComparison frame =
        Exactness::CompareFrame(std::span<const Item<Col3D::OrientedBox>>(items),
                                Exactness::CompareOrientedBoxes, Col3D::OrientedBoxesCollide);
    EXPECT_EQ(frame.Pairs, 3);
    EXPECT_EQ(frame.Disagreeing, 1);
    EXPECT_EQ(frame.ByCause[static_cast<size_t>(Cause::EdgeAgainstEdge)], 1);
    ASSERT_EQ(frame.Shown, 1);
    EXPECT_EQ(frame.Disagreements[0].First, 1);
    EXPECT_EQ(frame.Disagreements[0].Second, 2);
    EXPECT_EQ(frame.Disagreements[0].Compared.Deciding.Kind, Exactness::Along::EdgeCross);
}

} // namespace

// The page's figure of a constructed pair: seen edge-on, the deciding plane is a line with each
// box wholly on its side, and for the edge-against-edge pair the line of sight runs along the
// first box's edge, whose two ends then meet in the figure.
TEST(ExactnessFigure, ShowsThePlaneEdgeOn) {
    for (const Exactness::OrientedBoxCase& shown : Exactness::OrientedBoxCases()) {
        SCOPED_TRACE(shown.Name);
        const Col3D::OrientedBox first = Exactness::Built(shown.First);
        const Col3D::OrientedBox second = Exactness::Built(shown.Second);
        const Comparison c = Exactness::CompareOrientedBoxes(first, second);
        const Exactness::EdgeOnView view = Exactness::ViewEdgeOn(first, second, c.Deciding);
        double square = 0;
        for (int k = 0; k < 3; ++k) {
            square += view.Across[k] * view.Up[k];
        }
        EXPECT_NEAR(square, 0, 1e-12);
        EXPECT_GE(view.Up[1], 0);
        if (c.ExactCollide) {
            continue;
        }
        constexpr double Rounding = 1e-5;
        for (int k = 0; k < 8; ++k) {
            EXPECT_LE(view.Corners[0][k][0], view.PlaneAcross + Rounding) << "corner " << k;
            EXPECT_GE(view.Corners[1][k][0], view.PlaneAcross - Rounding) << "corner " << k;
        }
        if (c.Deciding.Kind == Exactness::Along::EdgeCross) {
            const int end = 1 << c.Deciding.Index;
            EXPECT_NEAR(view.Corners[0][0][0], view.Corners[0][end][0], Rounding);
            EXPECT_NEAR(view.Corners[0][0][1], view.Corners[0][end][1], Rounding);
        }
    }
}
