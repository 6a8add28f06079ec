#include "demos/ringclash/RingclashExplain.h"

#include "demos/Ranked.h"

namespace Ringclash {

namespace {

// How far apart the rims lie, negative when the circles overlap.
double Gap(const Col2D::CirclesExplanation& test) {
    return test.Steps[0].Distance - test.Steps[0].RadiusSum;
}

bool Before(const NearCircle& a, const NearCircle& b) {
    if (a.Test.Collide != b.Test.Collide) {
        return a.Test.Collide;
    }
    return Gap(a.Test) < Gap(b.Test);
}

} // namespace

FrameExplanation ExplainFrame(std::span<const CircleItem> shapes) {
    FrameExplanation explanation{};
    explanation.CursorIndex = static_cast<int32_t>(shapes.size()) - 1;
    if (shapes.empty()) {
        return explanation;
    }
    const CircleItem& cursor = shapes.back();
    explanation.CursorHit = cursor.Hit ? 1 : 0;
    explanation.Cursor = cursor.Shape;
    for (int32_t i = 0; i < explanation.CursorIndex; ++i) {
        // In the order the collision pass tests it: the cursor item first.
        const NearCircle entry = {i, shapes[i].Hit ? 1 : 0, shapes[i].Shape,
                                  Col2D::ExplainCirclesCollide(cursor.Shape, shapes[i].Shape)};
        explanation.Overlapping += entry.Test.Collide ? 1 : 0;
        if (Gap(entry.Test) < NearGap) {
            Ranked::Insert(std::span(explanation.Near), explanation.NearCount, entry, Before);
        }
    }
    return explanation;
}

} // namespace Ringclash
