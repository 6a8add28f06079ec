// Gridclash's figures for Edit on its page.
#include "demos/gridclash/GridclashEdit.h"

namespace Gridclash {

namespace {

constexpr float CursorSize = 10;

} // namespace

RectFigures DrawnFigures() {
    // Each draw is its own statement because the arguments of Vec2Make may be evaluated in either
    // order, which could swap x and y.
    const int32_t x = Host::RandomInt(640);
    const int32_t y = Host::RandomInt(480);
    const int32_t width = 15 + Host::RandomInt(5);
    const int32_t height = 15 + Host::RandomInt(5);
    return {DMath::Vec2Make(x, y), static_cast<float>(width), static_cast<float>(height)};
}

void BuildRect(AxisRectItem& item, const RectFigures& figures) {
    item.Shape.Min = DMath::Vec2Make(figures.Min.x, figures.Min.y);
    // Needs Min set first: (100, 50) with size 16 by 18 gives Max (116, 68).
    item.Shape.Max = DMath::Vec2Add(item.Shape.Min, DMath::Vec2Make(figures.Width, figures.Height));
}

RectFigures CursorFigures(const AxisRectItem& /*cursor*/, Host::Point cursorAt,
                          int32_t /*clockMs*/) {
    // The cursor is the top-left corner, not the centre: at (100, 50) BuildRect makes the square
    // end at (110, 60).
    return {DMath::Vec2Make(cursorAt.X, cursorAt.Y), CursorSize, CursorSize};
}

bool Covers(const AxisRectItem& item, float x, float y) {
    const Col2D::AxisRect& r = item.Shape;
    return x >= r.Min.x && x <= r.Max.x && y >= r.Min.y && y <= r.Max.y;
}

} // namespace Gridclash
