// The oriented collide tests in their plain form: both shapes classified against every edge line
// or face plane, corner by corner through the public distance operations, never stopping early.
// The tests hold the modules' faster forms to these answers.
#pragma once

#include "Col2D/Col2D.h"
#include "Col3D/Col3D.h"

#include <cstdint>
#include <initializer_list>

namespace PlainForms {

using Col2D::OrientedRect;
using Col3D::OrientedBox;
using DMath::Vec2;
using DMath::Vec3;

constexpr double Tolerance = 0.0001;

// The side code of rect against the edge line through A and B, from EdgeLineDistance per corner.
inline int32_t PlainClassifyRect(Vec2 A, Vec2 B, const OrientedRect& rect) {
    bool above = false;
    bool below = false;
    for (const Vec2& corner : rect.Corners) {
        const float t = Col2D::EdgeLineDistance(corner, A, B);
        if (t > Tolerance) {
            above = true;
        }
        if (t < -Tolerance) {
            below = true;
        }
    }
    if (above && below) {
        return 0;
    }
    return above ? 1 : -1;
}

// All eight edges, first's and then second's, every one classified.
inline bool PlainOrientedRectsCollide(const OrientedRect& first, const OrientedRect& second) {
    bool result = true;
    for (const OrientedRect* owner : {&first, &second}) {
        for (int i = 0; i < 4; ++i) {
            const Vec2 A = owner->Corners[i];
            const Vec2 B = owner->Corners[(i + 1) % 4];
            if (PlainClassifyRect(A, B, first) * PlainClassifyRect(A, B, second) < 0) {
                result = false;
            }
        }
    }
    return result;
}

// The side code of box against plane, from PlaneDistance per corner.
inline int32_t PlainClassifyBox(const Col3D::Plane& plane, const OrientedBox& box) {
    bool inFront = false;
    bool behind = false;
    for (const Vec3& corner : box.Corners) {
        const float t = Col3D::PlaneDistance(corner, plane);
        if (t > Tolerance) {
            inFront = true;
        }
        if (t < -Tolerance) {
            behind = true;
        }
    }
    if (inFront && behind) {
        return 0;
    }
    return inFront ? 1 : -1;
}

// All twelve planes, first's and then second's, every one classified.
inline bool PlainOrientedBoxesCollide(const OrientedBox& first, const OrientedBox& second) {
    bool result = true;
    for (const OrientedBox* owner : {&first, &second}) {
        for (const Col3D::Plane& plane : owner->Planes) {
            if (PlainClassifyBox(plane, first) * PlainClassifyBox(plane, second) < 0) {
                result = false;
            }
        }
    }
    return result;
}

} // namespace PlainForms
