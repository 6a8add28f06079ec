#include "Col2D/Col2D.h"

#include <cmath>

namespace Col2D {

using DMath::Vec2Add;
using DMath::Vec2Make;

namespace {

// A corner counts on one side of a line only when it lies farther from it than this.
constexpr double Tolerance = 0.0001;

struct Line {
    float nx;
    float ny;
    float d;
};

Line LineThrough(Vec2 A, Vec2 B) {
    Line line{};
    EdgeLine(A, B, line.nx, line.ny, line.d);
    return line;
}

float Distance(const Line& line, Vec2 P) {
    return static_cast<float>(static_cast<double>(line.nx) * P.x +
                              static_cast<double>(line.ny) * P.y + line.d);
}

int32_t Classify(const Line& line, const OrientedRect& rect) {
    bool above = false;
    bool below = false;
    for (const Vec2& corner : rect.Corners) {
        const float t = Distance(line, corner);
        above = above || t > Tolerance;
        below = below || t < -Tolerance;
    }
    if (above && below) {
        return 0;
    }
    return above ? 1 : -1;
}

// Whether some edge line of owner has first and second on opposite sides.
bool EdgeSeparates(const OrientedRect& owner, const OrientedRect& first,
                   const OrientedRect& second) {
    for (int i = 0; i < 4; ++i) {
        // Each edge line once, for all eight corners: the same values as one per corner.
        const Line line = LineThrough(owner.Corners[i], owner.Corners[(i + 1) % 4]);
        if (Classify(line, first) * Classify(line, second) < 0) {
            return true;
        }
    }
    return false;
}

} // namespace

bool CirclesCollide(const Circle& c1, const Circle& c2) {
    const double distance = DMath::Vec2Distance(c1.Centre, c2.Centre);
    // The sum stays in double: rounding it to 32 bits could turn an overlap into a touch.
    const double radii = static_cast<double>(c1.Radius) + c2.Radius;
    return distance < radii;
}

bool AxisRectsCollide(const AxisRect& a, const AxisRect& b) {
    return DMath::IntervalsOverlap(a.Min.x, a.Max.x, b.Min.x, b.Max.x) &&
           DMath::IntervalsOverlap(a.Min.y, a.Max.y, b.Min.y, b.Max.y);
}

void EdgeLine(Vec2 A, Vec2 B, float& nx, float& ny, float& d) {
    const Vec2 normal = DMath::Vec2Normalize(
        Vec2Make(static_cast<double>(A.y) - B.y, static_cast<double>(B.x) - A.x));
    nx = normal.x;
    ny = normal.y;
    d = static_cast<float>(-(static_cast<double>(A.x) * nx) - static_cast<double>(A.y) * ny);
}

float EdgeLineDistance(Vec2 P, Vec2 A, Vec2 B) {
    return Distance(LineThrough(A, B), P);
}

int32_t ClassifyRect(Vec2 A, Vec2 B, const OrientedRect& rect) {
    return Classify(LineThrough(A, B), rect);
}

bool OrientedRectsCollide(const OrientedRect& first, const OrientedRect& second) {
    // Once a line separates them the answer is false, whatever the other lines say.
    return !EdgeSeparates(first, first, second) && !EdgeSeparates(second, first, second);
}

void MakeOrientedRect(Vec2 centre, float angle, float width, float height, OrientedRect& rect) {
    const double halfWidth = static_cast<double>(width) / 2;
    const double halfHeight = static_cast<double>(height) / 2;
    const Vec2 unturned[4] = {Vec2Make(halfWidth, halfHeight), Vec2Make(-halfWidth, halfHeight),
                              Vec2Make(-halfWidth, -halfHeight), Vec2Make(halfWidth, -halfHeight)};
    const double c = std::cos(static_cast<double>(angle));
    const double s = std::sin(static_cast<double>(angle));
    for (int k = 0; k < 4; ++k) {
        const Vec2 p = unturned[k];
        const Vec2 turned = Vec2Make(c * p.x - s * p.y, s * p.x + c * p.y);
        rect.Corners[k] = Vec2Add(centre, turned);
    }
}

} // namespace Col2D
