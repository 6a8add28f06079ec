/*
 * Puts a ball around each kind of shape and tells from two balls whether the shapes need a closer
 * look. Circles and spheres hand over their own centre and radius; shapes with corners share one
 * template. Planar shapes lie at z = 0, so one distance in three dimensions serves them all.
 */
#include "Exactness/Frame.h"

#include <algorithm>

namespace Exactness {

namespace {

// The ball about a few corners: their middle, and the farthest corner's distance from it.
template <typename Point, std::size_t N> Bounds AboutCorners(const Point (&corners)[N]) {
    const auto z = [](const Point& p) {
        if constexpr (requires { p.z; }) {
            return static_cast<double>(p.z);
        }
        return 0.0;
    };
    Bounds bounds{{0, 0, 0}, 0};
    for (const Point& p : corners) {
        bounds.Centre[0] += static_cast<double>(p.x) / N;
        bounds.Centre[1] += static_cast<double>(p.y) / N;
        bounds.Centre[2] += z(p) / N;
    }
    for (const Point& p : corners) {
        const double dx = p.x - bounds.Centre[0];
        const double dy = p.y - bounds.Centre[1];
        const double dz = z(p) - bounds.Centre[2];
        bounds.Radius = std::max(bounds.Radius, std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    return bounds;
}

} // namespace

Bounds BoundsOf(const Col2D::Circle& shape) {
    return {{shape.Centre.x, shape.Centre.y, 0}, shape.Radius};
}

Bounds BoundsOf(const Col2D::AxisRect& shape) {
    // Two opposite corners are enough: from (0, 0) to (6, 8) the centre is (3, 4) and the radius
    // 5, which reaches the other two corners too.
    const DMath::Vec2 corners[2] = {shape.Min, shape.Max};
    return AboutCorners(corners);
}

Bounds BoundsOf(const Col2D::OrientedRect& shape) {
    return AboutCorners(shape.Corners);
}

Bounds BoundsOf(const Col3D::Sphere& shape) {
    return {{shape.Centre.x, shape.Centre.y, shape.Centre.z}, shape.Radius};
}

Bounds BoundsOf(const Col3D::OrientedBox& shape) {
    return AboutCorners(shape.Corners);
}

bool ClearlyApart(const Bounds& a, const Bounds& b) {
    const double dx = a.Centre[0] - b.Centre[0];
    const double dy = a.Centre[1] - b.Centre[1];
    const double dz = a.Centre[2] - b.Centre[2];
    const double reach = a.Radius + b.Radius;
    // A thousandth apart, and far beyond the doubles' rounding at the centres' size.
    const double size = std::fabs(a.Centre[0]) + std::fabs(a.Centre[1]) + std::fabs(a.Centre[2]) +
                        std::fabs(b.Centre[0]) + std::fabs(b.Centre[1]) + std::fabs(b.Centre[2]);
    // With radii of 5 and 5, reach is 10 and the first term 0.011, so the centres must lie more
    // than 10.011 apart.
    const double clearance = 1e-3 * (1 + reach) + 1e-12 * size;
    // Squares are compared, so no root is taken. A NaN makes this false, and the pair then gets
    // the full comparison.
    return dx * dx + dy * dy + dz * dz > (reach + clearance) * (reach + clearance);
}

} // namespace Exactness
