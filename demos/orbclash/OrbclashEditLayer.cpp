// What Edit on Orbclash's page reads and writes (demos/EditLayer.cpp, site/edit.js): a ball
// picked where the last frame showed it, under the matrix it drew the balls with, and dragged
// across the plane of its height, which moves where it starts by as much.
#include "demos/SpatialEdit.h"
#include "demos/orbclash/OrbclashEdit.h"

#include <cmath>
#include <limits>

namespace {

using SpatialEdit::LastCamera;

// The ball whose outline the point lies in, the nearest the eye where several do: its centre's
// window point and a point on its rim, both as the frame projects them, give its outline.
int32_t PickBall(float x, float y) {
    const FrameCamera::Camera camera = LastCamera();
    DMath::Vec3 eye{};
    if (!FrameCamera::EyeOf(camera, eye)) {
        return -1;
    }
    int32_t picked = -1;
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < Orbclash::Shapes.size(); ++i) {
        const Col3D::Sphere& ball = Orbclash::Shapes[i].Shape;
        const FrameCamera::WindowPoint centre = FrameCamera::Project(camera, ball.Centre);
        const DMath::Vec3 top = {ball.Centre.x, ball.Centre.y + ball.Radius, ball.Centre.z};
        const FrameCamera::WindowPoint rim = FrameCamera::Project(camera, top);
        if (centre.InFront == 0 || rim.InFront == 0) {
            continue;
        }
        const double reach = std::hypot(rim.X - centre.X, rim.Y - centre.Y);
        if (std::hypot(x - centre.X, y - centre.Y) > reach) {
            continue;
        }
        const double away =
            std::hypot(ball.Centre.x - eye.x, ball.Centre.y - eye.y, ball.Centre.z - eye.z);
        if (away < nearest) {
            nearest = away;
            picked = static_cast<int32_t>(i);
        }
    }
    return picked;
}

bool DragBall(Orbclash::BallFigures& figures, const Orbclash::SphereItem& now, float x0, float y0,
              float x1, float y1) {
    return SpatialEdit::DragAcross(figures.Start, now.Shape.Centre.y, x0, y0, x1, y1);
}

constexpr Edit::Editing<Orbclash::SphereItem, Orbclash::BallFigures> Balls = {
    .Shapes = Orbclash::Shapes,
    .Drawn = Orbclash::DrawnFigures,
    .Build = Orbclash::BuildBall,
    .OfCursor = nullptr,
    .Bounded = {Edit::Place, Edit::Place, Edit::Place, Edit::Size},
    .Covers = nullptr,
    .Follows = "",
    .Rebuilt = "",
    .SpatialCount = Orbclash::Program.SpatialCount,
    .Step = Orbclash::UpdateShapes,
    .Pick = PickBall,
    .Drag = DragBall,
};

} // namespace

const Edit::Program Edit::Shown = Edit::Made<Balls>::Shown;
