/*
 * Tests the last shape, the cursor square, against each earlier one, counts the overlaps and ranks
 * the shapes near it. Gap reduces an axis to one signed distance. WiderGap, the larger of the two,
 * decides nearness and, through Before, the ranking.
 */
#include "demos/gridclash/GridclashExplain.h"

#include "demos/Ranked.h"

#include <algorithm>

namespace Gridclash {

namespace {

// By how much the extents lie apart, negative when they overlap.
float Gap(const Col2D::AxisExtents& axis) {
    // Extents 0 to 10 and 14 to 20 give max(4, -20) = 4.
    return std::max(axis.Min2 - axis.Max1, axis.Min1 - axis.Max2);
}

float WiderGap(const Col2D::AxisRectsExplanation& test) {
    return std::max(Gap(test.X), Gap(test.Y));
}

bool Before(const NearRect& a, const NearRect& b) {
    if (a.Test.Collide != b.Test.Collide) {
        return a.Test.Collide;
    }
    return WiderGap(a.Test) < WiderGap(b.Test);
}

} // namespace

FrameExplanation ExplainFrame(std::span<const AxisRectItem> shapes) {
    FrameExplanation explanation{};
    // Is -1 for an empty scene.
    explanation.CursorIndex = static_cast<int32_t>(shapes.size()) - 1;
    if (shapes.empty()) {
        return explanation;
    }
    const AxisRectItem& cursor = shapes.back();
    explanation.CursorHit = cursor.Hit ? 1 : 0;
    explanation.Cursor = cursor.Shape;
    for (int32_t i = 0; i < explanation.CursorIndex; ++i) {
        // In the order the collision pass tests it: the cursor item first.
        const NearRect entry = {i, shapes[i].Hit ? 1 : 0, shapes[i].Shape,
                                Col2D::ExplainAxisRectsCollide(cursor.Shape, shapes[i].Shape)};
        // Counted apart from the near list, which holds at most MostNear, so the count can exceed
        // it.
        explanation.Overlapping += entry.Test.Collide ? 1 : 0;
        if (WiderGap(entry.Test) < NearGap) {
            Ranked::Insert(std::span(explanation.Near), explanation.NearCount, entry, Before);
        }
    }
    return explanation;
}

} // namespace Gridclash
