#include "demos/FrameCamera.h"

#include <array>
#include <cmath>
#include <utility>

namespace FrameCamera {

namespace {

using Matrix = std::array<double, 16>;

// m times (x, y, z, w).
std::array<double, 4> Transform(const Matrix& m, const std::array<double, 4>& v) {
    std::array<double, 4> out{};
    for (int row = 0; row < 4; ++row) {
        out[row] = m[row] * v[0] + m[4 + row] * v[1] + m[8 + row] * v[2] + m[12 + row] * v[3];
    }
    return out;
}

// The inverse of the camera's matrix by Gauss-Jordan elimination with partial pivoting; false
// when it is singular.
bool Invert(const Camera& camera, Matrix& inverse) {
    // Rows of [m | I], row-major here for the elimination.
    std::array<std::array<double, 8>, 4> rows{};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            rows[r][c] = camera.Matrix[c * 4 + r];
        }
        rows[r][4 + r] = 1;
    }
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int r = column + 1; r < 4; ++r) {
            if (std::abs(rows[r][column]) > std::abs(rows[pivot][column])) {
                pivot = r;
            }
        }
        if (rows[pivot][column] == 0) {
            return false;
        }
        std::swap(rows[pivot], rows[column]);
        const double scale = rows[column][column];
        for (double& value : rows[column]) {
            value /= scale;
        }
        for (int r = 0; r < 4; ++r) {
            const double factor = rows[r][column];
            if (r != column && factor != 0) {
                for (int c = 0; c < 8; ++c) {
                    rows[r][c] -= factor * rows[column][c];
                }
            }
        }
    }
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            inverse[c * 4 + r] = rows[r][4 + c];
        }
    }
    return true;
}

// The world point of normalised device coordinates (x, y, z).
std::array<double, 3> Unproject(const Matrix& inverse, double x, double y, double z) {
    const std::array<double, 4> p = Transform(inverse, {x, y, z, 1});
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3]};
}

} // namespace

WindowPoint Project(const Camera& camera, Vec3 point) {
    Matrix m{};
    for (int k = 0; k < 16; ++k) {
        m[k] = camera.Matrix[k];
    }
    const std::array<double, 4> clip = Transform(m, {point.x, point.y, point.z, 1});
    if (!(clip[3] > 0)) {
        return {0, 0, 0};
    }
    // The viewport spans the window; its y grows upwards, the window's downwards.
    const double x = (clip[0] / clip[3] + 1) / 2 * WindowWidth;
    const double y = (1 - clip[1] / clip[3]) / 2 * WindowHeight;
    return {static_cast<float>(x), static_cast<float>(y), 1};
}

bool RayThrough(const Camera& camera, double x, double y, Ray& ray) {
    Matrix inverse{};
    if (!Invert(camera, inverse)) {
        return false;
    }
    const double ndcX = x / WindowWidth * 2 - 1;
    const double ndcY = 1 - y / WindowHeight * 2;
    const std::array<double, 3> near = Unproject(inverse, ndcX, ndcY, -1);
    const std::array<double, 3> far = Unproject(inverse, ndcX, ndcY, 1);
    for (int k = 0; k < 3; ++k) {
        ray.Origin[k] = near[k];
        ray.Direction[k] = far[k] - near[k];
    }
    return true;
}

bool EyeOf(const Camera& camera, Vec3& eye) {
    Matrix inverse{};
    if (!Invert(camera, inverse)) {
        return false;
    }
    // The eye is the one point the camera sends to infinity: clip coordinates (0, 0, 1, 0).
    const std::array<double, 4> p = Transform(inverse, {0, 0, 1, 0});
    if (p[3] == 0) {
        return false;
    }
    eye = {static_cast<float>(p[0] / p[3]), static_cast<float>(p[1] / p[3]),
           static_cast<float>(p[2] / p[3])};
    return true;
}

} // namespace FrameCamera
