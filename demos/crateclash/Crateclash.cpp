// Crateclash: boxes hanging in space, red where they overlap, under a circling camera.
#include "demos/crateclash/Crateclash.h"

#include "host/Host.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include <GL/gl.h>

#include <cmath>

namespace Crateclash {

using Col3D::OrientedBox;
using DMath::Vec3;
using DMath::Vec3Make;

std::vector<OrientedBoxItem> Shapes;

namespace {

// The solid hull of the box: a triangle through every three corners i < j < k.
void DrawOrientedBox(const OrientedBox& box) {
    glBegin(GL_TRIANGLES);
    // Eight corners have 56 triples, so this draws 56 triangles: the four within each face cover
    // it twice, and the others cut through the box's inside.
    for (int i = 0; i < 8; ++i) {
        for (int j = i + 1; j < 8; ++j) {
            for (int k = j + 1; k < 8; ++k) {
                glVertex3fv(&box.Corners[i].x);
                glVertex3fv(&box.Corners[j].x);
                glVertex3fv(&box.Corners[k].x);
            }
        }
    }
    glEnd();
}

} // namespace

bool ItemsCollide(const OrientedBoxItem& a, const OrientedBoxItem& b) {
    return Col3D::OrientedBoxesCollide(a.Shape, b.Shape);
}

void CreateShapes(int32_t count) {
    // Replaces any earlier scene; a count of zero or less leaves it empty, as the loop then never
    // runs.
    Shapes.assign(count > 0 ? count : 0, OrientedBoxItem{});
    for (int32_t i = 0; i < count; ++i) {
        // Each number has its own statement because C++ does not fix the order in which arguments
        // are evaluated. Reordering these calls would give another scene for the same random
        // sequence.
        const auto r1 = static_cast<float>(Host::RandomReal());
        const auto s1 = static_cast<float>(Host::RandomReal());
        const auto s2 = static_cast<float>(Host::RandomReal());
        const auto s3 = static_cast<float>(Host::RandomReal());
        const double rx = Host::RandomReal();
        const double rz = Host::RandomReal();
        // At right angles to axis2, since its z is 0, but not of unit length in general: r1 = 0.25
        // gives (0.25, 0.5, 0).
        const Vec3 axis1 = Vec3Make(r1, static_cast<float>(1 - std::sqrt(double{r1})), 0);
        const Vec3 axis2 = Vec3Make(0, 0, 1);
        const Vec3 centre =
            Vec3Make(static_cast<float>((rx - 0.5) * 6), 3, static_cast<float>((rz - 0.5) * 6));
        Col3D::MakeOrientedBox(centre, axis1, axis2, s1, s2, s3, Shapes[i].Shape);
        Shapes[i].Colour = DMath::IndexColour(i);
    }
}

void UpdateShapes() {
    for (std::size_t i = 0; i < Shapes.size(); ++i) {
        Shapes[i].Hit = false;
        // Tests every ordered pair and does not stop at the first hit, so 30 boxes take 30 * 29 =
        // 870 tests whatever overlaps.
        for (std::size_t j = 0; j < Shapes.size(); ++j) {
            if (j != i && ItemsCollide(Shapes[i], Shapes[j])) {
                Shapes[i].Hit = true;
            }
        }
    }
}

void DrawShapes() {
    for (const OrientedBoxItem& item : Shapes) {
        if (item.Hit) {
            glColor3f(1, 0, 0);
        } else {
            const Vec3 colour = item.Colour; // a copy: a pointer into the item may be misaligned
            glColor3fv(&colour.x);
        }
        DrawOrientedBox(item.Shape);
    }
}

void FreeShapes() {
    // clear alone keeps the capacity; shrink_to_fit asks for the memory back.
    Shapes.clear();
    Shapes.shrink_to_fit();
}

} // namespace Crateclash
