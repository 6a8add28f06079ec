#include "demos/crateclash/CrateclashExplain.h"

#include <array>
#include <cmath>

namespace Crateclash {

namespace {

using Col3D::OrientedBox;
using DMath::Vec3;
using FrameCamera::Camera;
using FrameCamera::Project;

using Point = std::array<double, 3>;

Point At(Vec3 v) {
    return {v.x, v.y, v.z};
}

Point Add(const Point& a, const Point& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

Point Sub(const Point& a, const Point& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Point Scale(const Point& a, double s) {
    return {a[0] * s, a[1] * s, a[2] * s};
}

double Dot(const Point& a, const Point& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vec3 ToVec3(const Point& p) {
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

// Halfway between the opposite corners 0 and 7.
Point CentreOf(const OrientedBox& box) {
    return Scale(Add(At(box.Corners[0]), At(box.Corners[7])), 0.5);
}

// The picked box's twelve edges, each from a corner to the one across a single axis. An edge
// shows when either face beside it faces the eye (a plane faces the points in front of it).
void OutlineBox(const OrientedBox& box, const Camera& camera, std::span<OutlineEdge, 12> edges) {
    Vec3 eye{};
    const bool seen = FrameCamera::EyeOf(camera, eye);
    int32_t n = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (int corner = 0; corner < 8; ++corner) {
            if ((corner >> axis & 1) != 0) {
                continue;
            }
            bool visible = !seen;
            for (int other = 0; other < 3; ++other) {
                if (other != axis && seen) {
                    const Col3D::Plane& face = box.Planes[2 * other + (corner >> other & 1)];
                    visible = visible || Col3D::PlaneDistance(eye, face) > 0;
                }
            }
            edges[n++] = {Project(camera, box.Corners[corner]),
                          Project(camera, box.Corners[corner | 1 << axis]), visible ? 1 : 0};
        }
    }
}

// The patch of face plane `face` of owner that covers both boxes seen along its normal, a margin
// wider; false for a face without two edge directions (a flat box).
bool PlanePatch(const OrientedBox& owner, int face, const OrientedBox& a, const OrientedBox& b,
                const Camera& camera, std::span<FrameCamera::WindowPoint, 4> corners) {
    const int axis = face / 2;
    const int base = (face & 1) << axis; // the face's corner with the other two bits clear
    const int bits[2] = {1 << (axis + 1) % 3, 1 << (axis + 2) % 3};
    Point centre{};
    for (int k = 0; k < 4; ++k) {
        const int corner = base | ((k & 1) != 0 ? bits[0] : 0) | ((k & 2) != 0 ? bits[1] : 0);
        centre = Add(centre, Scale(At(owner.Corners[corner]), 0.25));
    }
    Point along[2];
    for (int k = 0; k < 2; ++k) {
        along[k] = Sub(At(owner.Corners[base | bits[k]]), At(owner.Corners[base]));
        const double length = std::sqrt(Dot(along[k], along[k]));
        if (!(length > 0)) {
            return false;
        }
        along[k] = Scale(along[k], 1 / length);
    }
    double low[2] = {0, 0};
    double high[2] = {0, 0};
    for (const OrientedBox* box : {&a, &b}) {
        for (const Vec3& corner : box->Corners) {
            for (int k = 0; k < 2; ++k) {
                const double t = Dot(Sub(At(corner), centre), along[k]);
                low[k] = std::min(low[k], t);
                high[k] = std::max(high[k], t);
            }
        }
    }
    for (int k = 0; k < 2; ++k) {
        low[k] -= PlaneMargin;
        high[k] += PlaneMargin;
    }
    const double u[4] = {low[0], high[0], high[0], low[0]};
    const double v[4] = {low[1], low[1], high[1], high[1]};
    for (int k = 0; k < 4; ++k) {
        const Point corner = Add(centre, Add(Scale(along[0], u[k]), Scale(along[1], v[k])));
        corners[k] = Project(camera, ToVec3(corner));
    }
    return true;
}

// How far along the ray it enters box, from 0 at its origin to 1 at its end; -1 when it misses.
// Inside the box every face plane's distance is at most 0.
double Entry(const FrameCamera::Ray& ray, const OrientedBox& box) {
    double enter = 0;
    double leave = 1;
    for (const Col3D::Plane& plane : box.Planes) {
        const Point normal = At(plane.Normal);
        const double distance =
            Dot(normal, {ray.Origin[0], ray.Origin[1], ray.Origin[2]}) + plane.D;
        const double rate = Dot(normal, {ray.Direction[0], ray.Direction[1], ray.Direction[2]});
        if (rate == 0) {
            if (distance > 0) {
                return -1;
            }
            continue;
        }
        const double t = -distance / rate;
        if (rate < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    return enter <= leave ? enter : -1;
}

} // namespace

FrameExplanation ExplainFrame(std::span<const OrientedBoxItem> shapes, int32_t picked,
                              const Camera& camera) {
    FrameExplanation explanation{};
    const auto count = static_cast<int32_t>(shapes.size());
    if (count == 0) {
        explanation.Picked = -1;
        return explanation;
    }
    picked = (picked % count + count) % count;
    const OrientedBoxItem& box = shapes[picked];
    explanation.Picked = picked;
    explanation.PickedHit = box.Hit ? 1 : 0;
    explanation.PickedCentre = Project(camera, ToVec3(CentreOf(box.Shape)));
    OutlineBox(box.Shape, camera, explanation.Edges);

    double distance[MostOthers] = {};
    for (int32_t i = 0; i < count && explanation.OtherCount < MostOthers; ++i) {
        if (i == picked) {
            continue;
        }
        // In the order the collision pass tests it: the picked item first.
        OtherBox& other = explanation.Others[explanation.OtherCount];
        other = {i, shapes[i].Hit ? 1 : 0, Project(camera, ToVec3(CentreOf(shapes[i].Shape))),
                 Col3D::ExplainOrientedBoxesCollide(box.Shape, shapes[i].Shape)};
        explanation.Overlapping += other.Test.Collide ? 1 : 0;
        const Point step = Sub(CentreOf(shapes[i].Shape), CentreOf(box.Shape));
        distance[explanation.OtherCount++] = Dot(step, step);
    }

    // The nearest separated boxes, one at a time; the first of equals wins.
    bool outlined[MostOthers] = {};
    while (explanation.OutlineCount < MostPlaneOutlines) {
        int32_t nearest = -1;
        for (int32_t k = 0; k < explanation.OtherCount; ++k) {
            if (!explanation.Others[k].Test.Collide && !outlined[k] &&
                (nearest < 0 || distance[k] < distance[nearest])) {
                nearest = k;
            }
        }
        if (nearest < 0) {
            break;
        }
        outlined[nearest] = true;
        const OtherBox& other = explanation.Others[nearest];
        // The test stops at the plane that separates them.
        const int32_t step = other.Test.Count - 1;
        const Col3D::FacePlaneStep& plane = other.Test.Steps[step];
        const OrientedBox& owner =
            plane.Owner == DMath::Whose::First ? box.Shape : shapes[other.Index].Shape;
        PlaneOutline& outline = explanation.Outlines[explanation.OutlineCount];
        outline.Other = nearest;
        outline.Step = step;
        if (PlanePatch(owner, plane.Plane, box.Shape, shapes[other.Index].Shape, camera,
                       outline.Corners)) {
            ++explanation.OutlineCount;
        }
    }
    return explanation;
}

int32_t BoxAt(std::span<const OrientedBoxItem> shapes, const Camera& camera, double x, double y) {
    FrameCamera::Ray ray{};
    if (!FrameCamera::RayThrough(camera, x, y, ray)) {
        return -1;
    }
    int32_t nearest = -1;
    double nearestEntry = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const double entry = Entry(ray, shapes[i].Shape);
        if (entry >= 0 && (nearest < 0 || entry < nearestEntry)) {
            nearest = static_cast<int32_t>(i);
            nearestEntry = entry;
        }
    }
    return nearest;
}

} // namespace Crateclash
