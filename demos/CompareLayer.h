// What the "Compare with the exact answer" switch of a page reads after each frame: how many of
// the frame's pairs the collision test and the exact answer (Exactness/) judge alike, and the
// pairs where they differ, with where each shape of such a pair was drawn and why the test
// differs. Built into the browser's programs only (site/compare.js reads the record from its
// description below).
#pragma once

#include "Exactness/Frame.h"
#include "demos/ExactnessRecords.h"
#include "demos/FrameCamera.h"
#include "demos/Records.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace CompareLayer {

// Far more than any frame of the scenes shows (a few at most).
constexpr int32_t MostMarked = 16;

// A pair where the test and the exact answer differ.
struct MarkedPair {
    int32_t First; // the items' indexes, the lower first
    int32_t Second;
    int32_t TestCollide;  // 0 or 1
    int32_t ExactCollide; // 0 or 1
    int32_t Cause;        // an Exactness::Cause
    float Margin;         // the exact gap along the deciding direction (the depth if negative)
    FrameCamera::WindowPoint At[2]; // where each shape's middle was drawn
};

struct Record {
    int32_t Pairs;       // every pair of the frame
    int32_t Disagreeing; // of them, where the test's answer is not the exact one
    int32_t ByCause[Exactness::CauseCount];
    int32_t Marked;
    MarkedPair Marks[MostMarked];
};

// The record of the frame just run, kept here.
Record& Latest();

// Where a shape's middle is drawn: planar shapes are drawn in window pixels, spatial ones under
// the frame's camera (camera is null for the planar programs).
FrameCamera::WindowPoint Drawn(const Exactness::Bounds& bounds, const FrameCamera::Camera* camera);

// The camera of the frame just drawn.
FrameCamera::Camera LastCamera();

// Compares every pair of the frame's items and keeps the record in Latest(); the pairs whose
// shapes the frame left as they were keep the last frame's comparison.
template <typename Item, typename Shape>
const Record* Compare(std::span<const Item> items,
                      Exactness::Comparison (*compare)(const Shape&, const Shape&),
                      bool (*test)(const Shape&, const Shape&), const FrameCamera::Camera* camera) {
    static Exactness::FrameMemory<Shape> memory;
    const Exactness::FrameComparison frame = Exactness::CompareFrame(items, compare, test, memory);
    Record& record = Latest();
    record.Pairs = frame.Pairs;
    record.Disagreeing = frame.Disagreeing;
    for (int32_t k = 0; k < Exactness::CauseCount; ++k) {
        record.ByCause[k] = frame.ByCause[k];
    }
    record.Marked = frame.Shown < MostMarked ? frame.Shown : MostMarked;
    for (int32_t k = 0; k < record.Marked; ++k) {
        const Exactness::PairComparison& pair = frame.Disagreements[k];
        const Exactness::Comparison& c = pair.Compared;
        record.Marks[k] = {pair.First,
                           pair.Second,
                           static_cast<int32_t>(c.TestCollide),
                           static_cast<int32_t>(c.ExactCollide),
                           static_cast<int32_t>(c.Why),
                           static_cast<float>(c.Deciding.Margin),
                           {Drawn(Exactness::BoundsOf(items[pair.First].Shape), camera),
                            Drawn(Exactness::BoundsOf(items[pair.Second].Shape), camera)}};
    }
    return &record;
}

// The exact answer for the items first and second, for a page's step view, kept here; null
// where either is not an item.
template <typename Item, typename Shape>
const ExactnessRecords::Answer*
ComparePair(std::span<const Item> items, int32_t first, int32_t second,
            Exactness::Comparison (*compare)(const Shape&, const Shape&)) {
    static ExactnessRecords::Answer answer{};
    const auto count = static_cast<int32_t>(items.size());
    if (first < 0 || second < 0 || first >= count || second >= count) {
        return nullptr;
    }
    answer = ExactnessRecords::AnswerOf(compare(items[first].Shape, items[second].Shape));
    return &answer;
}

} // namespace CompareLayer

template <> struct Records::Described<CompareLayer::MarkedPair> {
    using R = CompareLayer::MarkedPair;
    static constexpr std::string_view Name = "CompareLayer::MarkedPair";
    static constexpr std::tuple Fields = {
        Field("First", &R::First, offsetof(R, First)),
        Field("Second", &R::Second, offsetof(R, Second)),
        Flag("TestCollide", &R::TestCollide, offsetof(R, TestCollide)),
        Flag("ExactCollide", &R::ExactCollide, offsetof(R, ExactCollide)),
        Field("Cause", &R::Cause, offsetof(R, Cause)),
        Field("Margin", &R::Margin, offsetof(R, Margin)),
        Field("At", &R::At, offsetof(R, At)),
    };
};

template <> struct Records::Described<CompareLayer::Record> {
    using R = CompareLayer::Record;
    static constexpr std::string_view Name = "CompareLayer::Record";
    static constexpr std::tuple Fields = {
        Field("Pairs", &R::Pairs, offsetof(R, Pairs)),
        Field("Disagreeing", &R::Disagreeing, offsetof(R, Disagreeing)),
        Field("ByCause", &R::ByCause, offsetof(R, ByCause)),
        Field("Marked", &R::Marked, offsetof(R, Marked)),
        Counted("Marks", &R::Marks, offsetof(R, Marks), "Marked"),
    };
};
