// Tiltclash: sweep a turning square through turned rectangles and watch the overlaps light up.
#include "demos/tiltclash/Tiltclash.h"

#include "host/Host.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include <GL/gl.h>

namespace Tiltclash {

using DMath::Vec2Make;

std::vector<OrientedRectItem> Shapes;

namespace {

constexpr DMath::Vec3 HitColour = {0.75f, 0.25f, 0.25f};
constexpr float CursorSize = 20;

// One filled quad through the item's corners in order.
void DrawOrientedRect(OrientedRectItem item, float red, float green, float blue, float alpha) {
    glColor4f(red, green, blue, alpha);
    glBegin(GL_QUADS);
    for (const DMath::Vec2 corner : item.Shape.Corners) {
        // The host's orthographic projection shows eye depths from 0.1 to 100, so z = -1 is inside
        // it; at z = 0 the quad would be clipped away.
        glVertex3f(corner.x, corner.y, -1);
    }
    glEnd();
}

} // namespace

bool ItemsCollide(OrientedRectItem a, OrientedRectItem b) {
    return Col2D::OrientedRectsCollide(a.Shape, b.Shape);
}

void CreateShapes(int32_t count) {
    // A negative count gives an empty scene, and the loop below then does not run. Items left from
    // an earlier call are replaced.
    Shapes.assign(count > 0 ? count : 0, OrientedRectItem{});
    for (int32_t i = 0; i < count; ++i) {
        OrientedRectItem& item = Shapes[i];
        // Each item takes five draws in this order: angle, width, height, x, y. Reordering them
        // changes the scene a given seed produces.
        const auto angle = static_cast<float>(Host::RandomReal() * 2); // radians in [0, 2)
        // RandomInt(20) gives 0 to 19, so both sides range from 10 to 29.
        const int32_t width = Host::RandomInt(20) + 10;
        const int32_t height = Host::RandomInt(20) + 10;
        const int32_t x = Host::RandomInt(640);
        const int32_t y = Host::RandomInt(480);
        Col2D::MakeOrientedRect(Vec2Make(x, y), angle, static_cast<float>(width),
                                static_cast<float>(height), item.Shape);
        item.Colour = DMath::IndexColour(i);
    }
}

void UpdateShapes() {
    if (Shapes.empty()) {
        return;
    }
    const auto angle = static_cast<float>(Host::ElapsedMs() / 1000.0); // a radian a second
    // Only the last item's Shape is rewritten, so it keeps its colour. This comes before the pass
    // below, so that the flags match the square's new place.
    Col2D::MakeOrientedRect(Vec2Make(Host::MousePos.X, Host::MousePos.Y), angle, CursorSize,
                            CursorSize, Shapes.back().Shape);

    // Every ordered pair is tested, so each item's flag is settled in its own row: 50 items take
    // 50 * 49 = 2450 tests.
    for (std::size_t i = 0; i < Shapes.size(); ++i) {
        Shapes[i].Hit = false;
        for (std::size_t j = 0; j < Shapes.size(); ++j) {
            if (j != i && ItemsCollide(Shapes[i], Shapes[j])) {
                Shapes[i].Hit = true;
            }
        }
    }
}

void DrawShapes() {
    for (const OrientedRectItem& item : Shapes) {
        const DMath::Vec3 colour = item.Hit ? HitColour : item.Colour;
        DrawOrientedRect(item, colour.x, colour.y, colour.z, 1);
    }
}

void FreeShapes() {
    Shapes.clear();
    Shapes.shrink_to_fit();
}

} // namespace Tiltclash
