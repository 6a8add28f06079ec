#include "Exactness/Cases.h"

#include <array>
#include <cmath>
#include <iterator>

namespace Exactness {

namespace {

constexpr Verdicts BothApart{false, false, Cause::None};
constexpr Verdicts BothOverlapping{true, true, Cause::None};

constexpr AxisRectCase AxisRects[] = {
    {"Sharing an edge", {{0, 0}, {10, 10}}, {{10, 0}, {20, 10}}, BothApart},
    {"Sharing a corner", {{0, 0}, {10, 10}}, {{10, 10}, {20, 20}}, BothApart},
    // Where the endpoints alone would say apart, the test's rule for identical extents holds.
    {"The same extent across", {{0, 0}, {10, 10}}, {{0, 5}, {10, 15}}, BothOverlapping},
    {"One inside the other", {{0, 0}, {10, 10}}, {{2, 2}, {8, 8}}, BothOverlapping},
};

constexpr CircleCase Circles[] = {
    {"Exactly touching", {{100, 100}, 5}, {{110, 100}, 5}, BothApart},
    {"Exactly touching on a slant", {{100, 100}, 5}, {{106, 108}, 5}, BothApart},
    {"Overlapping by a unit", {{100, 100}, 5}, {{109, 100}, 5}, BothOverlapping},
    // Found among the random pairs: the step between the centres, rounded to 32 bits, is
    // shorter than the sum of the radii, which the exact step is not.
    {"The step between the centres rounded",
     {{0x1.7ep+8f, 0x1.4p+3f}, 0x1p+3f},
     {{0x1.7c3086p+8f, -0x1.38fb5ap+2f}, 0x1.cp+2f},
     {true, false, Cause::DistanceRounding}},
};

constexpr OrientedRectCase OrientedRects[] = {
    {"Sharing an edge line", {{100, 100}, 0, 20, 10}, {{120, 100}, 0, 20, 10}, BothApart},
    {"A corner within the tolerance of an edge line",
     {{100, 100}, 0, 20, 10},
     {{119.99995f, 100}, 0, 20, 10},
     {false, true, Cause::ToleranceBand}},
    {"Parallel edges overlapping by a thousandth",
     {{100, 100}, 0, 20, 10},
     {{119.999f, 100}, 0, 20, 10},
     BothOverlapping},
    {"Crossing like a plus sign",
     {{100, 100}, 0, 100, 4},
     {{100, 100}, 1.5707964f, 100, 4},
     BothOverlapping},
    // A sliver's ends are shorter than 0.0001: the test gives their lines no normal, so a point
    // just past an end is never parted from it.
    {"A point past the end of a sliver",
     {{100, 100}, 0, 20, 0.00005f},
     {{110.001f, 100}, 0, 0, 0},
     {true, false, Cause::LineRounding}},
};

constexpr SphereCase Spheres[] = {
    {"Exactly touching", {{0, 0, 0}, 1}, {{2, 0, 0}, 1}, BothApart},
    {"Overlapping by a thousandth", {{0, 0, 0}, 1}, {{1.999f, 0, 0}, 1}, BothOverlapping},
    // Found among the near pairs: the distance, rounded to 32 bits, is the sum of the radii or
    // more; the exact distance is shorter.
    {"The distance rounded to 32 bits",
     {{0x1.18eaacp-10f, 0x1.48f898p+5f, 0x1.54a078p-10f}, 0x1.9d0704p-1f},
     {{0x1.6367eep-6f, 0x1.3ed76cp+5f, 0x1.128734p-1f}, 0x1.22d1p-1f},
     {false, true, Cause::DistanceRounding}},
};

constexpr OrientedBoxCase OrientedBoxes[] = {
    // The boxes' nearest edges cross about 0.5 apart, and no face plane lies between them.
    {"Edge against edge",
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {2, 2, 2}},
     {{0, 3.33f, 0}, {1, 1, 0}, {0, 0, 1}, {2, 2, 2}},
     {true, false, Cause::EdgeAgainstEdge}},
    {"Edge against edge, raised",
     {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {2, 2, 2}},
     {{0, 3.9f, 0}, {1, 1, 0}, {0, 0, 1}, {2, 2, 2}},
     BothApart},
    {"Faces touching",
     {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 1, 1}},
     {{1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 1, 1}},
     BothApart},
    {"Overlapping across a face by less than the tolerance",
     {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 1, 1}},
     {{0.99995f, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 1, 1}},
     {false, true, Cause::ToleranceBand}},
};

} // namespace

std::span<const AxisRectCase> AxisRectCases() {
    return AxisRects;
}
std::span<const CircleCase> CircleCases() {
    return Circles;
}
std::span<const OrientedRectCase> OrientedRectCases() {
    return OrientedRects;
}
std::span<const SphereCase> SphereCases() {
    return Spheres;
}
std::span<const OrientedBoxCase> OrientedBoxCases() {
    return OrientedBoxes;
}

Col2D::OrientedRect Built(const TiltedRect& rect) {
    Col2D::OrientedRect shape{};
    Col2D::MakeOrientedRect(rect.Centre, rect.Angle, rect.Width, rect.Height, shape);
    return shape;
}

Col3D::OrientedBox Built(const Crate& crate) {
    Col3D::OrientedBox shape{};
    Col3D::MakeOrientedBox(crate.Centre, crate.Axis1, crate.Axis2, crate.Sizes[0], crate.Sizes[1],
                           crate.Sizes[2], shape);
    return shape;
}

EdgeOnView ViewEdgeOn(const Col3D::OrientedBox& first, const Col3D::OrientedBox& second,
                      const Direction& deciding) {
    using Vec = std::array<double, 3>;
    const auto cross = [](const Vec& a, const Vec& b) {
        return Vec{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    const auto unit = [](const Vec& a) {
        const double length = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
        return Vec{a[0] / length, a[1] / length, a[2] / length};
    };
    const Vec across{deciding.Normal[0], deciding.Normal[1], deciding.Normal[2]};
    Vec sight{};
    if (deciding.Kind == Along::EdgeCross) {
        const DMath::Vec3 from = first.Corners[0];
        const DMath::Vec3 to = first.Corners[1 << deciding.Index];
        sight = unit({double{to.x} - from.x, double{to.y} - from.y, double{to.z} - from.z});
    } else {
        // Square to the normal and to the world axis least along it.
        int32_t least = 0;
        for (int32_t k = 1; k < 3; ++k) {
            least = std::fabs(across[k]) < std::fabs(across[least]) ? k : least;
        }
        Vec axis{};
        axis[least] = 1;
        sight = unit(cross(across, axis));
    }
    Vec up = unit(cross(sight, across));
    if (up[1] < 0) {
        up = {-up[0], -up[1], -up[2]};
    }
    EdgeOnView view{{across[0], across[1], across[2]}, {up[0], up[1], up[2]}, deciding.Offset, {}};
    const Col3D::OrientedBox* boxes[2] = {&first, &second};
    for (int32_t b = 0; b < 2; ++b) {
        for (int32_t k = 0; k < 8; ++k) {
            const DMath::Vec3 p = boxes[b]->Corners[k];
            view.Corners[b][k][0] =
                static_cast<float>(across[0] * p.x + across[1] * p.y + across[2] * p.z);
            view.Corners[b][k][1] = static_cast<float>(up[0] * p.x + up[1] * p.y + up[2] * p.z);
        }
    }
    return view;
}

} // namespace Exactness
