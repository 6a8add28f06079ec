// Tiltclash's figures for Edit on its page.
#include "demos/tiltclash/TiltclashEdit.h"

namespace Tiltclash {

namespace {

constexpr float CursorSize = 20;

} // namespace

RectFigures DrawnFigures() {
    // The angle is drawn before the sizes and the place; moving a draw changes what a given seed
    // produces.
    const auto angle = static_cast<float>(Host::RandomReal() * 2);
    // Whole sides from 10 to 29.
    const int32_t width = Host::RandomInt(20) + 10;
    const int32_t height = Host::RandomInt(20) + 10;
    const int32_t x = Host::RandomInt(640);
    const int32_t y = Host::RandomInt(480);
    return {DMath::Vec2Make(x, y), angle, static_cast<float>(width), static_cast<float>(height)};
}

void BuildRect(OrientedRectItem& item, const RectFigures& figures) {
    Col2D::MakeOrientedRect(DMath::Vec2Make(figures.Centre.x, figures.Centre.y), figures.Angle,
                            figures.Width, figures.Height, item.Shape);
}

RectFigures CursorFigures(const OrientedRectItem& /*cursor*/, Host::Point cursorAt,
                          int32_t clockMs) {
    // The floating-point divisor keeps the fraction, so 3500 ms gives 3.5 radians; an integer one
    // would turn the square in one-second jumps.
    return {DMath::Vec2Make(cursorAt.X, cursorAt.Y), static_cast<float>(clockMs / 1000.0),
            CursorSize, CursorSize};
}

// Inside or on every edge: the corners run so that the rectangle lies on one side of each.
bool Covers(const OrientedRectItem& item, float x, float y) {
    int32_t positive = 0;
    int32_t negative = 0;
    for (int32_t k = 0; k < 4; ++k) {
        const DMath::Vec2 a = item.Shape.Corners[k];
        // The modulo closes the outline, joining corner 3 back to corner 0.
        const DMath::Vec2 b = item.Shape.Corners[(k + 1) % 4];
        const double cross = (static_cast<double>(b.x) - a.x) * (static_cast<double>(y) - a.y) -
                             (static_cast<double>(b.y) - a.y) * (static_cast<double>(x) - a.x);
        // A point on an edge's line gives zero and counts for neither side.
        positive += cross > 0 ? 1 : 0;
        negative += cross < 0 ? 1 : 0;
    }
    // Either winding passes. For corners (0, 0), (10, 0), (10, 10), (0, 10), the point (5, 5)
    // gives 50 four times, while (15, 5) gives 50 and -50 on the first two edges and is outside.
    return positive == 0 || negative == 0;
}

} // namespace Tiltclash
