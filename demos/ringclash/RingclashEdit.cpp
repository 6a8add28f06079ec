// Ringclash's figures for Edit on its page.
#include "demos/ringclash/RingclashEdit.h"

namespace Ringclash {

CircleFigures DrawnFigures() {
    // Each figure takes one draw, held in a local because the order in which function arguments
    // are evaluated is unspecified; another order would give a seed different circles.
    const int32_t x = Host::RandomInt(640);
    const int32_t y = Host::RandomInt(480);
    // Whole radii from 5 to 9.
    const int32_t radius = 5 + Host::RandomInt(5);
    return {DMath::Vec2Make(x, y), static_cast<float>(radius)};
}

void BuildCircle(CircleItem& item, const CircleFigures& figures) {
    item.Shape.Centre = DMath::Vec2Make(figures.Centre.x, figures.Centre.y);
    item.Shape.Radius = figures.Radius;
}

CircleFigures CursorFigures(const CircleItem& cursor, Host::Point cursorAt, int32_t /*clockMs*/) {
    return {DMath::Vec2Make(cursorAt.X, cursorAt.Y), cursor.Shape.Radius};
}

bool Covers(const CircleItem& item, float x, float y) {
    const double dx = static_cast<double>(x) - item.Shape.Centre.x;
    const double dy = static_cast<double>(y) - item.Shape.Centre.y;
    const double r = item.Shape.Radius;
    // Squared lengths spare the square root: with radius 5, an offset of (3, 4) gives 25 <= 25, so
    // the rim counts.
    return dx * dx + dy * dy <= r * r;
}

} // namespace Ringclash
