// A frame's worth of comparisons, for a page's layer: every pair of a scene's shapes, the test's
// answer against the exact one, and the pairs where they part ways, named by cause. Called after
// each frame on the items as the frame left them; allocates nothing, but a frame memory's room
// at its first frame.
//
// Each unordered pair is compared once: the tests and the exact answers are symmetric. A pair
// whose bounds lie clearly apart is apart exactly: when its test says so too, nothing more is
// worked out for it (it is not shown).
#pragma once

#include "Exactness/Exactness.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace Exactness {

// A pair of a frame where the test and the exact answer differ.
struct PairComparison {
    int32_t First; // the lower index
    int32_t Second;
    Comparison Compared;
};

// Room for every disagreement seen in a frame of any scene (a few at most), and many more.
constexpr int32_t MostDisagreementsShown = 64;

struct FrameComparison {
    int32_t Pairs;               // pairs compared: n (n - 1) / 2 for n items
    int32_t Disagreeing;         // of them, where the test's answer is not the exact one
    int32_t ByCause[CauseCount]; // the disagreements by cause
    int32_t Uncertain;           // where the exact arithmetic ran out of room: never seen
    int32_t Shown;               // how many of the disagreements follow
    PairComparison Disagreements[MostDisagreementsShown]; // in the order of the pairs
};

// A ball about a shape, a little too large: two shapes whose balls lie apart are apart.
struct Bounds {
    double Centre[3];
    double Radius;
};

Bounds BoundsOf(const Col2D::Circle& shape);
Bounds BoundsOf(const Col2D::AxisRect& shape);
Bounds BoundsOf(const Col2D::OrientedRect& shape);
Bounds BoundsOf(const Col3D::Sphere& shape);
Bounds BoundsOf(const Col3D::OrientedBox& shape);

// Whether two bounds lie clearly apart, by more than their rounding.
bool ClearlyApart(const Bounds& a, const Bounds& b);

// One pair of a frame, its first shape's bounds worked out once for all its pairs.
template <typename Shape>
Comparison ComparePairInFrame(const Shape& a, const Bounds& boundsOfA, const Shape& b,
                              Comparison (*compare)(const Shape&, const Shape&),
                              bool (*test)(const Shape&, const Shape&)) {
    const bool apart = ClearlyApart(boundsOfA, BoundsOf(b)) && !test(a, b);
    return apart ? Comparison{false, false, true, Cause::None, 0, {}} : compare(a, b);
}

// Counts pair (i, j) into the frame.
inline void Tally(FrameComparison& frame, std::size_t i, std::size_t j, const Comparison& c) {
    ++frame.Pairs;
    frame.Uncertain += static_cast<int32_t>(!c.Certain);
    if (c.TestCollide == c.ExactCollide) {
        return;
    }
    ++frame.Disagreeing;
    ++frame.ByCause[static_cast<int32_t>(c.Why)];
    if (frame.Shown < MostDisagreementsShown) {
        frame.Disagreements[frame.Shown++] = {static_cast<int32_t>(i), static_cast<int32_t>(j), c};
    }
}

// Every pair of a frame's items (records with a Shape), compared with compare, one of the
// Compare* of Exactness.h; test is the shapes' collision test.
template <typename Item, typename Shape>
FrameComparison CompareFrame(std::span<const Item> items,
                             Comparison (*compare)(const Shape&, const Shape&),
                             bool (*test)(const Shape&, const Shape&)) {
    FrameComparison frame{};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Bounds first = BoundsOf(items[i].Shape);
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            Tally(frame, i, j,
                  ComparePairInFrame(items[i].Shape, first, items[j].Shape, compare, test));
        }
    }
    return frame;
}

// What one frame's comparisons leave for the next: each shape as it was and each pair's
// comparison. In most frames only a shape or two move (the cursor's), and a comparison depends
// on its two shapes' bits alone, so a pair neither of whose shapes changed, bit for bit, keeps
// its comparison. Sized at the first frame and again when the count of items changes.
template <typename Shape> struct FrameMemory {
    std::vector<Shape> Shapes;
    std::vector<bool> Changed;
    std::vector<Comparison> Compared; // pair (i, j) after pairs (0, 1) to (i, j - 1), i < j
};

// As CompareFrame, the same figures, comparing again only the pairs with a shape that changed
// since the frame memory holds.
template <typename Item, typename Shape>
FrameComparison CompareFrame(std::span<const Item> items,
                             Comparison (*compare)(const Shape&, const Shape&),
                             bool (*test)(const Shape&, const Shape&), FrameMemory<Shape>& memory) {
    const std::size_t n = items.size();
    const bool fresh = memory.Shapes.size() != n;
    if (fresh) {
        memory.Shapes.resize(n);
        memory.Changed.resize(n);
        memory.Compared.resize(n < 2 ? 0 : n * (n - 1) / 2);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Shape& now = items[i].Shape;
        memory.Changed[i] = fresh || std::memcmp(&memory.Shapes[i], &now, sizeof(Shape)) != 0;
        memory.Shapes[i] = now;
    }
    FrameComparison frame{};
    std::size_t pair = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Bounds first = BoundsOf(items[i].Shape);
        for (std::size_t j = i + 1; j < n; ++j, ++pair) {
            Comparison& c = memory.Compared[pair];
            if (memory.Changed[i] || memory.Changed[j]) {
                c = ComparePairInFrame(items[i].Shape, first, items[j].Shape, compare, test);
            }
            Tally(frame, i, j, c);
        }
    }
    return frame;
}

} // namespace Exactness
