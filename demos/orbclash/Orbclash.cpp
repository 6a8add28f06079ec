// Orbclash: balls that fall, rest on the floor and push each other apart.
#include "demos/orbclash/Orbclash.h"

#include "host/Host.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include <GL/gl.h>
#include <GL/glu.h>

namespace Orbclash {

using Col3D::Sphere;
using DMath::Vec3;
using DMath::Vec3Add;
using DMath::Vec3Make;
using DMath::Vec3Sub;

std::vector<SphereItem> Shapes;

namespace {

constexpr float FallStep = -0.098f;

// One ball about its centre, with the host's quadric.
void DrawSphere(Sphere sphere) {
    glPushMatrix();
    glTranslatef(sphere.Centre.x, sphere.Centre.y, sphere.Centre.z);
    gluSphere(Host::Quadric, sphere.Radius, 15, 15);
    glPopMatrix();
}

} // namespace

bool ItemsCollide(SphereItem a, SphereItem b) {
    return Col3D::SpheresCollide(a.Shape, b.Shape);
}

void CreateShapes(int32_t count) {
    Shapes.assign(count > 0 ? count : 0, SphereItem{});
    for (int32_t i = 0; i < count; ++i) {
        SphereItem& item = Shapes[i];
        const double r1 = Host::RandomReal();
        const double r2 = Host::RandomReal();
        const double r3 = Host::RandomReal();
        item.Shape.Centre = Vec3Make(static_cast<float>(r1 / 100), static_cast<float>(r2 * 20 + 35),
                                     static_cast<float>(r3 / 100));
        const double r4 = Host::RandomReal();
        item.Shape.Radius = static_cast<float>(r4 / 3 + 0.5);
        item.Colour = DMath::IndexColour(i);
    }
}

void FallToFloor(Sphere& ball) {
    ball.Centre = Vec3Add(ball.Centre, Vec3Make(0, FallStep, 0));
    if (!(ball.Centre.y >= ball.Radius)) {
        ball.Centre.y = ball.Radius;
    }
}

// Each ball goes half the overlap along the line of centres, so that afterwards they just touch.
void Separate(Sphere& first, Sphere& second) {
    const Vec3 d = Vec3Sub(second.Centre, first.Centre);
    const float length = DMath::Vec3Length(d);
    if (length == 0) {
        // No line of centres (the same point, or too close to measure): push apart along x.
        const auto half = static_cast<float>((double{first.Radius} + second.Radius) / 2);
        first.Centre = Vec3Add(first.Centre, Vec3Make(-half, 0, 0));
        second.Centre = Vec3Add(second.Centre, Vec3Make(half, 0, 0));
        return;
    }
    const auto k =
        static_cast<float>((double{length} - (double{first.Radius} + second.Radius)) / length);
    const Vec3 push = DMath::Vec3Scale(d, static_cast<float>(0.5 * k));
    first.Centre = Vec3Add(first.Centre, push);
    second.Centre = Vec3Sub(second.Centre, push);
}

void UpdateShapes() {
    StepBalls(Shapes, [](std::size_t /*first*/, std::size_t /*second*/) {});
}

void DrawShapes() {
    for (const SphereItem& item : Shapes) {
        glColor3fv(&item.Colour.x);
        DrawSphere(item.Shape);
    }
}

void FreeShapes() {
    Shapes.clear();
    Shapes.shrink_to_fit();
}

} // namespace Orbclash
