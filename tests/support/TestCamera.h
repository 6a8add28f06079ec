// Cameras for the layers' tests, built as the host builds the spatial programs' camera: GLU's
// perspective times the model-view, in double precision and stored as floats, column-major.
#pragma once

#include "demos/FrameCamera.h"

#include <array>
#include <cmath>
#include <numbers>

namespace TestCamera {

using Matrix = std::array<double, 16>;

inline Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix product{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            for (int k = 0; k < 4; ++k) {
                product[column * 4 + row] += a[k * 4 + row] * b[column * 4 + k];
            }
        }
    }
    return product;
}

inline Matrix Perspective(double fovyDegrees, double aspect, double zNear, double zFar) {
    const double f = 1 / std::tan(fovyDegrees * std::numbers::pi / 360);
    const double depth = zNear - zFar;
    return {f / aspect,
            0,
            0,
            0,
            0,
            f,
            0,
            0,
            0,
            0,
            (zFar + zNear) / depth,
            -1,
            0,
            0,
            2 * zFar * zNear / depth,
            0};
}

inline Matrix Translate(double x, double y, double z) {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

// About the x axis, or the y axis, by degrees, counter-clockwise looking down the axis.
inline Matrix RotateX(double degrees) {
    const double c = std::cos(degrees * std::numbers::pi / 180);
    const double s = std::sin(degrees * std::numbers::pi / 180);
    return {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
}

inline Matrix RotateY(double degrees) {
    const double c = std::cos(degrees * std::numbers::pi / 180);
    const double s = std::sin(degrees * std::numbers::pi / 180);
    return {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
}

inline FrameCamera::Camera Of(const Matrix& m) {
    FrameCamera::Camera camera{};
    for (int k = 0; k < 16; ++k) {
        camera.Matrix[k] = static_cast<float>(m[k]);
    }
    return camera;
}

// The spatial programs' camera at a heading: 8 units from the origin, looking down at 30
// degrees.
inline FrameCamera::Camera Spatial(double headingDegrees) {
    return Of(
        Multiply(Perspective(90, 4.0 / 3.0, 0.1, 100),
                 Multiply(Translate(0, 0, -8), Multiply(RotateX(30), RotateY(headingDegrees)))));
}

// From (0, 0, distance) looking down the -z axis.
inline FrameCamera::Camera Head(double distance) {
    return Of(Multiply(Perspective(90, 4.0 / 3.0, 0.1, 100), Translate(0, 0, -distance)));
}

} // namespace TestCamera
