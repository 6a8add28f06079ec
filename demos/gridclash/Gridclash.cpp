// Gridclash: sweep a square through axis-aligned rectangles and watch the overlaps light up.
#include "demos/gridclash/Gridclash.h"

#include "host/Host.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include <GL/gl.h>

#include <cmath>

namespace Gridclash {

using DMath::Vec2Add;
using DMath::Vec2Make;

std::vector<AxisRectItem> Shapes;

namespace {

constexpr DMath::Vec3 HitColour = {0.75f, 0.25f, 0.25f};
constexpr double CursorSize = 10;

// One filled quad from (x1, y1) to (x2, y2).
void DrawAxisRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float red, float green,
                  float blue, float alpha) {
    glBegin(GL_QUADS);
    glColor4f(red, green, blue, alpha);
    glVertex3f(static_cast<float>(x1), static_cast<float>(y1), -1);
    glVertex3f(static_cast<float>(x2), static_cast<float>(y1), -1);
    glVertex3f(static_cast<float>(x2), static_cast<float>(y2), -1);
    glVertex3f(static_cast<float>(x1), static_cast<float>(y2), -1);
    glEnd();
}

// To the nearest integer, ties to even.
int32_t Round(float value) {
    return static_cast<int32_t>(std::lrint(value));
}

} // namespace

bool ItemsCollide(AxisRectItem a, AxisRectItem b) {
    return Col2D::AxisRectsCollide(a.Shape, b.Shape);
}

void CreateShapes(int32_t count) {
    // A count of zero or less leaves the scene empty, and the loop then has nothing to fill.
    // Value-initialised items start with Hit false.
    Shapes.assign(count > 0 ? count : 0, AxisRectItem{});
    for (int32_t i = 0; i < count; ++i) {
        AxisRectItem& item = Shapes[i];
        // Each random number goes into its own variable because C++ leaves the evaluation order of
        // function arguments open; this keeps the draws in the order x, y, width, height.
        const int32_t x = Host::RandomInt(640);
        const int32_t y = Host::RandomInt(480);
        item.Shape.Min = Vec2Make(x, y);
        const int32_t width = 15 + Host::RandomInt(5);
        const int32_t height = 15 + Host::RandomInt(5);
        item.Shape.Max = Vec2Add(item.Shape.Min, Vec2Make(width, height));
        item.Colour = DMath::IndexColour(i);
    }
}

void UpdateShapes() {
    if (Shapes.empty()) {
        return;
    }
    // The last random rectangle serves as the cursor square: its place and size are overwritten
    // here, its colour stays.
    AxisRectItem& cursor = Shapes.back();
    cursor.Shape.Min = Vec2Make(Host::MousePos.X, Host::MousePos.Y);
    // Max follows from the new Min, so the cursor at (100, 50) gives a square to (110, 60). This
    // comes before the pass below so that the flags match what is drawn.
    cursor.Shape.Max = Vec2Add(cursor.Shape.Min, Vec2Make(CursorSize, CursorSize));

    // Tests each pair in both orders, 6 tests for 3 items, so an item's turn writes only its own
    // flag and clearing it cannot lose an earlier result.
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
    for (const AxisRectItem& item : Shapes) {
        const DMath::Vec3 colour = item.Hit ? HitColour : item.Colour;
        DrawAxisRect(Round(item.Shape.Min.x), Round(item.Shape.Min.y), Round(item.Shape.Max.x),
                     Round(item.Shape.Max.y), colour.x, colour.y, colour.z, 1);
    }
}

void FreeShapes() {
    Shapes.clear();
    Shapes.shrink_to_fit();
}

} // namespace Gridclash
