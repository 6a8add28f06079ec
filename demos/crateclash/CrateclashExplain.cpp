#include "demos/crateclash/CrateclashExplain.h"

#include "Exactness/Cases.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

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
    // Without an eye, as under a parallel projection, no face can be tested, so every edge is
    // marked visible.
    const bool seen = FrameCamera::EyeOf(camera, eye);
    int32_t n = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (int corner = 0; corner < 8; ++corner) {
            // Bit k of a corner's index tells which end of axis k it is on. Starting only from
            // corners whose bit for this axis is clear yields each edge once: 3 axes times 4
            // corners fills the 12 entries exactly.
            if ((corner >> axis & 1) != 0) {
                continue;
            }
            bool visible = !seen;
            for (int other = 0; other < 3; ++other) {
                if (other != axis && seen) {
                    // The edge lies on one face of each of the other two axes, chosen by the
                    // corner's bit. For axis 1 and corner 5 (binary 101) these are planes 1 and 5.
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
    // Planes come in pairs per axis, the odd one on the side where the corner's bit is set. Face 5
    // gives axis 2, base 4 and bits 1 and 2, hence corners 4, 5, 6 and 7.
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
        // Written as a negation so that a NaN length is refused too, before the division below.
        if (!(length > 0)) {
            return false;
        }
        along[k] = Scale(along[k], 1 / length);
    }
    // Extents along the two edge directions, measured from the face's centre. Starting at 0 keeps
    // that centre inside the patch even when both boxes lie to one side of it.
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
    // Goes round the rectangle, so that consecutive corners share a side and the four can be
    // joined in order.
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
    // Clips the ray's stretch from 0 to 1 against each face in turn; what is left between enter
    // and leave is inside the box. A ray that starts inside keeps enter at 0.
    double enter = 0;
    double leave = 1;
    for (const Col3D::Plane& plane : box.Planes) {
        const Point normal = At(plane.Normal);
        const double distance =
            Dot(normal, {ray.Origin[0], ray.Origin[1], ray.Origin[2]}) + plane.D;
        const double rate = Dot(normal, {ray.Direction[0], ray.Direction[1], ray.Direction[2]});
        // Parallel to this face: outside it the ray can never enter, otherwise the face sets no
        // limit.
        if (rate == 0) {
            if (distance > 0) {
                return -1;
            }
            continue;
        }
        // Where the distance reaches 0: a distance of 2 falling at a rate of -8 gives 0.25. A
        // falling distance means the ray is going in through this face, a rising one that it is
        // coming out.
        const double t = -distance / rate;
        if (rate < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    return enter <= leave ? enter : -1;
}

Point Cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Point Unit(const Point& a) {
    const double length = std::sqrt(Dot(a, a));
    return length > 0 ? Scale(a, 1 / length) : Point{0, 0, 0};
}

// The inset's line of sight: from 30 degrees above the boxes, as the frame's camera looks down
// on them, at a heading of its own that stays put while the frame's camera turns, so that the
// inset keeps still while the learner reads it.
const Point InsetSight = {-0.433, -0.5, -0.75};
// The inset's window, the same 640 by 480 as the frame's, and the room its edges keep for labels.
constexpr double InsetMargin = 70;
// The smaller box spans at least this share of the inset's width, cutting off the other box
// where the two would not fit so: large enough to read on a phone's inset.
constexpr double SmallestShare = 0.25;

// A parallel view of the pair along sight: right and up square to it, up as near the world's y
// as can be, and a scale and middle that frame both boxes, or at least the smaller whole and as
// much of the other as the window then holds.
Camera InsetCamera(const OrientedBox& first, const OrientedBox& second, Point sight) {
    sight = Unit(sight);
    Point right = Unit(Cross(sight, {0, 1, 0}));
    if (Dot(right, right) == 0) {
        right = {1, 0, 0};
    }
    const Point up = Cross(right, sight);
    const Point middle = Scale(Add(CentreOf(first), CentreOf(second)), 0.5);
    // Each box's extent across the view, about the middle.
    double low[2][2] = {};
    double high[2][2] = {};
    const OrientedBox* boxes[2] = {&first, &second};
    for (int b = 0; b < 2; ++b) {
        for (int k = 0; k < 2; ++k) {
            low[b][k] = std::numeric_limits<double>::infinity();
            high[b][k] = -std::numeric_limits<double>::infinity();
        }
        for (const Vec3& corner : boxes[b]->Corners) {
            const Point p = Sub(At(corner), middle);
            const double at[2] = {Dot(p, right), Dot(p, up)};
            for (int k = 0; k < 2; ++k) {
                low[b][k] = std::min(low[b][k], at[k]);
                high[b][k] = std::max(high[b][k], at[k]);
            }
        }
    }
    const double room[2] = {FrameCamera::WindowWidth - 2 * InsetMargin,
                            FrameCamera::WindowHeight - 2 * InsetMargin};
    const auto span = [&](int b, int k) { return std::max(high[b][k] - low[b][k], 1e-6); };
    const auto size = [&](int b) { return std::max(span(b, 0), span(b, 1)); };
    const int smaller = size(0) <= size(1) ? 0 : 1;
    double both[2] = {};
    double scale = std::numeric_limits<double>::infinity();
    for (int k = 0; k < 2; ++k) {
        const double lo = std::min(low[0][k], low[1][k]);
        const double hi = std::max(high[0][k], high[1][k]);
        both[k] = (lo + hi) / 2;
        scale = std::min(scale, room[k] / std::max(hi - lo, 1e-6));
    }
    const double fitsSmaller = std::min(room[0] / span(smaller, 0), room[1] / span(smaller, 1));
    scale = std::min(std::max(scale, SmallestShare * FrameCamera::WindowWidth / size(smaller)),
                     fitsSmaller);
    // The middle of both, moved no further than keeps the smaller box inside.
    double centre[2] = {};
    for (int k = 0; k < 2; ++k) {
        const double half = room[k] / 2 / scale;
        const double from = high[smaller][k] - half;
        const double to = low[smaller][k] + half;
        centre[k] = from <= to ? std::clamp(both[k], from, to) : (from + to) / 2;
    }
    const Point origin = Add(middle, Add(Scale(right, centre[0]), Scale(up, centre[1])));
    const double sx = scale / (FrameCamera::WindowWidth / 2);
    const double sy = scale / (FrameCamera::WindowHeight / 2);
    const double sz = 0.01; // depth plays no part in the inset
    const Point rows[3] = {Scale(right, sx), Scale(up, sy), Scale(sight, sz)};
    Camera camera{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            camera.Matrix[c * 4 + r] = static_cast<float>(rows[r][c]);
        }
        camera.Matrix[12 + r] = static_cast<float>(-Dot(rows[r], origin));
    }
    camera.Matrix[15] = 1;
    return camera;
}

InsetBox InsetOf(const OrientedBox& box, int32_t index, Vec3 colour, const Camera& camera,
                 const Point& sight) {
    InsetBox inset{index, colour, static_cast<float>(Dot(CentreOf(box), sight)), {}, {}, {}, {}};
    for (int k = 0; k < 8; ++k) {
        inset.Corners[k] = Project(camera, box.Corners[k]);
    }
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2;
        Point middle{};
        for (int k = 0; k < 8; ++k) {
            if ((k >> axis & 1) == (face & 1)) {
                middle = Add(middle, Scale(At(box.Corners[k]), 0.25));
            }
        }
        inset.Faces[face] = Project(camera, ToVec3(middle));
        inset.FaceSeen[face] = Dot(At(box.Planes[face].Normal), sight) < 0 ? 1 : 0;
    }
    return inset;
}

// The patch of the plane normal . p = offset that covers both boxes seen along the normal, a
// margin wider, about the point of the plane nearest the boxes' middle.
InsetPatch PatchAcross(const Point& normal, double offset, const OrientedBox& a,
                       const OrientedBox& b, const Camera& camera) {
    InsetPatch patch{};
    const Point n = Unit(normal);
    if (Dot(n, n) == 0) {
        return patch;
    }
    int least = 0;
    for (int k = 1; k < 3; ++k) {
        least = std::fabs(n[k]) < std::fabs(n[least]) ? k : least;
    }
    Point axis{};
    axis[least] = 1;
    const Point along[2] = {Unit(Cross(n, axis)), Unit(Cross(n, Unit(Cross(n, axis))))};
    const Point middle = Scale(Add(CentreOf(a), CentreOf(b)), 0.5);
    const Point centre =
        Sub(middle, Scale(n, Dot(n, middle) - offset / std::sqrt(Dot(normal, normal))));
    double low[2] = {0, 0};
    double high[2] = {0, 0};
    for (const OrientedBox* box : {&a, &b}) {
        for (const Vec3& corner : box->Corners) {
            for (int k = 0; k < 2; ++k) {
                const double t = Dot(Sub(At(corner), centre), along[k]);
                low[k] = std::min(low[k], t - PlaneMargin);
                high[k] = std::max(high[k], t + PlaneMargin);
            }
        }
    }
    const double u[4] = {low[0], high[0], high[0], low[0]};
    const double v[4] = {low[1], low[1], high[1], high[1]};
    for (int k = 0; k < 4; ++k) {
        patch.Corners[k] =
            Project(camera, ToVec3(Add(centre, Add(Scale(along[0], u[k]), Scale(along[1], v[k])))));
    }
    patch.Drawn = 1;
    return patch;
}

// The focus on two boxes seen along sight.
FocusedPair Focus(const OrientedBox& first, const OrientedBox& second, const int32_t index[2],
                  const Vec3 colour[2], const Point& sight) {
    FocusedPair focus{};
    focus.Shown = 1;
    focus.Case = -1;
    const Camera camera = InsetCamera(first, second, sight);
    const Point line = Unit(sight);
    focus.Boxes[0] = InsetOf(first, index[0], colour[0], camera, line);
    focus.Boxes[1] = InsetOf(second, index[1], colour[1], camera, line);
    focus.Test = Col3D::ExplainOrientedBoxesCollide(first, second);
    for (int32_t k = 0; k < focus.Test.Count; ++k) {
        const Col3D::FacePlaneStep& step = focus.Test.Steps[k];
        const OrientedBox& owner = step.Owner == DMath::Whose::First ? first : second;
        InsetPatch& patch = focus.Planes[k];
        patch.Drawn = PlanePatch(owner, step.Plane, first, second, camera, patch.Corners) ? 1 : 0;
    }
    const Exactness::Comparison c = Exactness::CompareOrientedBoxes(first, second);
    focus.Exact = ExactnessRecords::AnswerOf(c);
    const Exactness::Direction& d = c.Deciding;
    focus.ExactPlane =
        PatchAcross({d.Normal[0], d.Normal[1], d.Normal[2]}, d.Offset, first, second, camera);
    return focus;
}
} // namespace

FrameExplanation ExplainFrame(std::span<const OrientedBoxItem> shapes, int32_t picked,
                              const Camera& camera, int32_t partner) {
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
    if (partner < 0 || partner >= count || partner == picked) {
        partner = NearestTo(shapes, picked);
    }
    if (partner >= 0) {
        explanation.Focus = FocusOn(shapes, picked, partner, camera);
    }
    return explanation;
}

int32_t NearestTo(std::span<const OrientedBoxItem> shapes, int32_t picked) {
    const auto count = static_cast<int32_t>(shapes.size());
    if (picked < 0 || picked >= count) {
        return -1;
    }
    const Point from = CentreOf(shapes[picked].Shape);
    int32_t nearest = -1;
    double nearestDistance = 0;
    for (int32_t i = 0; i < count; ++i) {
        const Point step = Sub(CentreOf(shapes[i].Shape), from);
        const double distance = Dot(step, step);
        if (i != picked && (nearest < 0 || distance < nearestDistance)) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

FocusedPair FocusOn(std::span<const OrientedBoxItem> shapes, int32_t first, int32_t second,
                    const Camera& camera) {
    const OrientedBox& a = shapes[first].Shape;
    const OrientedBox& b = shapes[second].Shape;
    const int32_t index[2] = {first, second};
    const Vec3 colour[2] = {shapes[first].Colour, shapes[second].Colour};
    FocusedPair focus = Focus(a, b, index, colour, InsetSight);
    for (int k = 0; k < 8; ++k) {
        focus.Boxes[0].Drawn[k] = Project(camera, a.Corners[k]);
        focus.Boxes[1].Drawn[k] = Project(camera, b.Corners[k]);
    }
    return focus;
}

FocusedPair FocusOnCase(int32_t k) {
    const auto cases = Exactness::OrientedBoxCases();
    const auto count = static_cast<int32_t>(cases.size());
    k = (k % count + count) % count;
    const Exactness::OrientedBoxCase& shown = cases[static_cast<std::size_t>(k)];
    const int32_t index[2] = {0, 1};
    const Vec3 colour[2] = {DMath::IndexColour(0), DMath::IndexColour(1)};
    FocusedPair focus = Focus(Exactness::Built(shown.First), Exactness::Built(shown.Second), index,
                              colour, InsetSight);
    focus.Case = k;
    return focus;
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
        // Entry returns -1 for a miss, so 0 is a real hit, at the near plane. The strict
        // comparison gives equal entries to the lower index.
        if (entry >= 0 && (nearest < 0 || entry < nearestEntry)) {
            nearest = static_cast<int32_t>(i);
            nearestEntry = entry;
        }
    }
    return nearest;
}

} // namespace Crateclash
