// What Edit on a spatial program's page shares (demos/<program>/<Title>EditLayer.cpp): the
// camera the last frame drew with, and a drag across the level plane at a shape's height, which
// moves a place in it by as far as the pointer went on that plane. Built into the browser's
// programs only.
#pragma once

#include "DMath/DMath.h"
#include "demos/FrameCamera.h"
#include "host/browser/FixedFunction.h"

#include <algorithm>
#include <array>

namespace SpatialEdit {

// The camera the last frame drew its shapes with.
inline FrameCamera::Camera LastCamera() {
    FrameCamera::Camera camera{};
    const std::array<float, 16> matrix = Host::Web::DrawingMatrix();
    std::copy(matrix.begin(), matrix.end(), camera.Matrix);
    return camera;
}

// Where the eye's ray through window point (x, y) meets the plane y = height; false where it
// runs along the plane or meets it behind the eye (a point seen above the plane's horizon).
inline bool OnPlane(const FrameCamera::Camera& camera, float x, float y, double height,
                    std::array<double, 3>& at) {
    FrameCamera::Ray ray{};
    if (!FrameCamera::RayThrough(camera, x, y, ray) || ray.Direction[1] == 0) {
        return false;
    }
    const double t = (height - ray.Origin[1]) / ray.Direction[1];
    if (!(t > 0)) {
        return false;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        at[k] = ray.Origin[k] + t * ray.Direction[k];
    }
    return true;
}

// place moved across the plane y = height as the pointer went from (x0, y0) to (x1, y1); false,
// and place left alone, where either point is off the plane.
inline bool DragAcross(DMath::Vec3& place, double height, float x0, float y0, float x1, float y1) {
    const FrameCamera::Camera camera = LastCamera();
    std::array<double, 3> from{};
    std::array<double, 3> to{};
    if (!OnPlane(camera, x0, y0, height, from) || !OnPlane(camera, x1, y1, height, to)) {
        return false;
    }
    place.x = static_cast<float>(place.x + (to[0] - from[0]));
    place.z = static_cast<float>(place.z + (to[2] - from[2]));
    return true;
}

} // namespace SpatialEdit
