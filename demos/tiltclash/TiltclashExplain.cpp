/*
 * Turns a finished frame into a record for display, without changing the scene. ExplainFrame takes
 * the last item as the cursor square, tests it against each other item, counts the overlaps, and
 * passes the close ones to Ranked::Insert with an ordering built on CentreDistance.
 */
#include "demos/tiltclash/TiltclashExplain.h"

#include "demos/Ranked.h"

#include <cmath>

namespace Tiltclash {

namespace {

// The distance of the rectangles' centres, each halfway between its corners 0 and 2.
double CentreDistance(const Col2D::OrientedRect& a, const Col2D::OrientedRect& b) {
    const auto centre = [](const Col2D::OrientedRect& rect, auto axis) {
        return (static_cast<double>(rect.Corners[0].*axis) + rect.Corners[2].*axis) / 2;
    };
    return std::hypot(centre(b, &DMath::Vec2::x) - centre(a, &DMath::Vec2::x),
                      centre(b, &DMath::Vec2::y) - centre(a, &DMath::Vec2::y));
}

} // namespace

FrameExplanation ExplainFrame(std::span<const OrientedRectItem> shapes) {
    FrameExplanation explanation{};
    explanation.CursorIndex = static_cast<int32_t>(shapes.size()) - 1;
    if (shapes.empty()) {
        return explanation;
    }
    const OrientedRectItem& cursor = shapes.back();
    explanation.CursorHit = cursor.Hit ? 1 : 0;
    explanation.Cursor = cursor.Shape;
    // An overlapping neighbour 25 pixels away ranks before a separate one at 12; distance decides
    // only between two of the same kind.
    const auto before = [&cursor](const Neighbour& a, const Neighbour& b) {
        if (a.Test.Collide != b.Test.Collide) {
            return a.Test.Collide;
        }
        return CentreDistance(cursor.Shape, a.Shape) < CentreDistance(cursor.Shape, b.Shape);
    };
    for (int32_t i = 0; i < explanation.CursorIndex; ++i) {
        // In the order the collision pass tests it: the cursor item first.
        const Neighbour entry = {i, shapes[i].Hit ? 1 : 0, shapes[i].Shape,
                                 Col2D::ExplainOrientedRectsCollide(cursor.Shape, shapes[i].Shape)};
        // Counted before the distance and capacity limits: five overlaps count as 5 though Near
        // has three places.
        explanation.Overlapping += entry.Test.Collide ? 1 : 0;
        if (CentreDistance(cursor.Shape, entry.Shape) < NearDistance) {
            Ranked::Insert(std::span(explanation.Near), explanation.NearCount, entry, before);
        }
    }
    return explanation;
}

} // namespace Tiltclash
