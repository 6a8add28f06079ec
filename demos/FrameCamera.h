// The camera of a spatial frame, as the layers over the browser's pages need it: the matrix the
// frame drew its shapes under (projection times model-view, as the fixed-function layer hands it
// to its shader), taking world points to the 640 by 480 window's pixels, and the window's pixels
// back to the eye's rays for picking.
#pragma once

#include "DMath/DMath.h"
#include "demos/Records.h"

#include <cstddef>
#include <cstdint>

namespace FrameCamera {

using DMath::Vec3;

constexpr double WindowWidth = 640;
constexpr double WindowHeight = 480;

// Column-major, as OpenGL keeps matrices: element (row r, column c) at index c * 4 + r.
struct Camera {
    float Matrix[16];
};

// A point in the window's pixels, x to the right and y down from its top-left corner. InFront
// is 0 for a point at or behind the eye's plane, whose X and Y then mean nothing.
struct WindowPoint {
    float X;
    float Y;
    int32_t InFront;
};

// Where the frame drew the world point: the shader's transform and the viewport's, worked out in
// double precision.
WindowPoint Project(const Camera& camera, Vec3 point);

// The eye's line through a window point: the points Origin + t Direction, from t = 0 on the near
// plane to t = 1 on the far plane, in world units.
struct Ray {
    double Origin[3];
    double Direction[3];
};
// The ray through window point (x, y); false when the matrix has no inverse.
bool RayThrough(const Camera& camera, double x, double y, Ray& ray);
// The eye's place in the world; false when the matrix has no inverse or no eye (a parallel
// projection).
bool EyeOf(const Camera& camera, Vec3& eye);

} // namespace FrameCamera

template <> struct Records::Described<FrameCamera::WindowPoint> {
    using R = FrameCamera::WindowPoint;
    static constexpr std::string_view Name = "FrameCamera::WindowPoint";
    static constexpr std::tuple Fields = {
        Field("X", &R::X, offsetof(R, X)),
        Field("Y", &R::Y, offsetof(R, Y)),
        Flag("InFront", &R::InFront, offsetof(R, InFront)),
    };
};
