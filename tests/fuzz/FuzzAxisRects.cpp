// AxisRectsCollide: the plain form's answer on every input, symmetric, a rectangle against its
// own copy, neighbours that share an edge or a corner, and the overlap of the interiors; its
// explanation agrees with it on any pair and on the neighbours.
#include "Check.h"
#include "FuzzInput.h"
#include "tests/support/Plain.h"

#include <algorithm>
#include <cmath>

using namespace Col2D;
using Fuzz::Require;

namespace {

bool HasNaN(const AxisRect& r) {
    return std::isnan(r.Min.x) || std::isnan(r.Min.y) || std::isnan(r.Max.x) || std::isnan(r.Max.y);
}

AxisRect Ordered(const AxisRect& r) {
    return {{std::min(r.Min.x, r.Max.x), std::min(r.Min.y, r.Max.y)},
            {std::max(r.Min.x, r.Max.x), std::max(r.Min.y, r.Max.y)}};
}

bool HasArea(const AxisRect& r) {
    return r.Min.x < r.Max.x && r.Min.y < r.Max.y;
}

// Two rectangles with area overlap exactly when their open interiors meet.
bool InteriorsMeet(const AxisRect& a, const AxisRect& b) {
    return std::max(a.Min.x, b.Min.x) < std::min(a.Max.x, b.Max.x) &&
           std::max(a.Min.y, b.Min.y) < std::min(a.Max.y, b.Max.y);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input in(data, size);
    const AxisRect a{in.AnyVec2(), in.AnyVec2()};
    const AxisRect b{in.AnyVec2(), in.AnyVec2()};
    const bool hit = AxisRectsCollide(a, b);
    Require(hit == Plain::AxisRectsCollide(a, b), "AxisRectsCollide as written");
    Require(hit == AxisRectsCollide(b, a), "AxisRectsCollide is symmetric");
    Fuzz::RequireExplained(a, b);
    Require(AxisRectsCollide(a, a) == HasArea(a),
            "a rectangle collides with its copy exactly when it has an area");

    if (HasNaN(a) || HasNaN(b)) {
        return 0;
    }
    const AxisRect first = Ordered(a);
    const AxisRect other = Ordered(b);
    if (HasArea(first) && HasArea(other)) {
        Require(AxisRectsCollide(first, other) == InteriorsMeet(first, other),
                "rectangles with area collide when their interiors meet");
    }
    // The other rectangle moved to the right of the first (or below it, or both), so that
    // they share an edge or a corner.
    const float width = other.Max.x - other.Min.x;
    const float height = other.Max.y - other.Min.y;
    AxisRect neighbour = other;
    const uint8_t side = in.Byte();
    if ((side & 1) != 0 || (side & 2) == 0) {
        neighbour.Min.x = first.Max.x;
        neighbour.Max.x = std::max(first.Max.x, first.Max.x + width);
    }
    if ((side & 2) != 0) {
        neighbour.Min.y = first.Max.y;
        neighbour.Max.y = std::max(first.Max.y, first.Max.y + height);
    }
    if (!HasNaN(neighbour)) {
        Require(!AxisRectsCollide(first, neighbour), "rectangles sharing an edge do not collide");
        Require(!AxisRectsCollide(neighbour, first), "rectangles sharing an edge do not collide");
        Fuzz::RequireExplained(first, neighbour);
    }
    return 0;
}
