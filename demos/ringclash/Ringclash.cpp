// Ringclash: sweep a circle through circles and watch the overlaps light up.
#include "demos/ringclash/Ringclash.h"

#include "host/Host.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include <GL/gl.h>

#include <cmath>
#include <numbers>

namespace Ringclash {

using DMath::Vec2Make;

std::vector<CircleItem> Shapes;

namespace {

constexpr DMath::Vec3 HitColour = {0.75f, 0.25f, 0.25f};
// Tied to the 8.0 in DrawCircle: 16 steps of pi / 8 make one full turn, so the two must change
// together.
constexpr int32_t Sectors = 16;

// A filled fan of Sectors triangles about (cx, cy), its rim starting to the right.
void DrawCircle(int32_t cx, int32_t cy, int32_t r, float red, float green, float blue,
                float alpha) {
    glBegin(GL_TRIANGLE_FAN);
    glColor4f(red, green, blue, alpha);
    glVertex3f(static_cast<float>(cx), static_cast<float>(cy), -1);
    // Runs to k = Sectors inclusive: the 17th rim point falls back on the first and closes the
    // last triangle.
    for (int32_t k = 0; k <= Sectors; ++k) {
        // Dividing by 8.0 keeps the fraction that integer division would drop; k = 4 gives pi / 2,
        // the point (cx, cy + r).
        const double angle = k / 8.0 * std::numbers::pi;
        glVertex3f(static_cast<float>(cx + r * std::cos(angle)),
                   static_cast<float>(cy + r * std::sin(angle)), -1);
    }
    glEnd();
}

// To the nearest integer, ties to even.
int32_t Round(float value) {
    return static_cast<int32_t>(std::lrint(value));
}

} // namespace

bool ItemsCollide(CircleItem a, CircleItem b) {
    return Col2D::CirclesCollide(a.Shape, b.Shape);
}

void CreateShapes(int32_t count) {
    // A negative count is taken as zero, since assign would convert it to a huge unsigned size.
    Shapes.assign(count > 0 ? count : 0, CircleItem{});
    for (int32_t i = 0; i < count; ++i) {
        CircleItem& item = Shapes[i];
        const int32_t x = Host::RandomInt(640);
        const int32_t y = Host::RandomInt(480);
        item.Shape.Centre = Vec2Make(x, y);
        item.Shape.Radius = static_cast<float>(5 + Host::RandomInt(5));
        item.Colour = DMath::IndexColour(i);
    }
}

void UpdateShapes() {
    if (Shapes.empty()) {
        return;
    }
    // Only the centre follows the mouse; the cursor circle keeps the random radius and colour it
    // got in CreateShapes.
    Shapes.back().Shape.Centre = Vec2Make(Host::MousePos.X, Host::MousePos.Y);

    for (std::size_t i = 0; i < Shapes.size(); ++i) {
        Shapes[i].Hit = false;
        for (std::size_t j = 0; j < Shapes.size(); ++j) {
            // Without j != i a circle would be tested against itself, at distance zero.
            if (j != i && ItemsCollide(Shapes[i], Shapes[j])) {
                Shapes[i].Hit = true;
            }
        }
    }
}

void DrawShapes() {
    for (const CircleItem& item : Shapes) {
        // The item's own colour is never overwritten, so it shows again in the first frame without
        // an overlap.
        const DMath::Vec3 colour = item.Hit ? HitColour : item.Colour;
        DrawCircle(Round(item.Shape.Centre.x), Round(item.Shape.Centre.y), Round(item.Shape.Radius),
                   colour.x, colour.y, colour.z, 1);
    }
}

void FreeShapes() {
    // clear alone keeps the vector's capacity; shrink_to_fit asks for that memory to be released
    // too.
    Shapes.clear();
    Shapes.shrink_to_fit();
}

} // namespace Ringclash
