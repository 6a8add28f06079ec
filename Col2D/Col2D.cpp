#include "Col2D/Col2D.h"

#include "DMath/Tolerance.h"

#include <cmath>

namespace Col2D {

using DMath::FloatSideTolerance;
using DMath::Vec2Add;
using DMath::Vec2Make;

namespace {

struct Line {
    float nx;
    float ny;
    float d;
};

// The line through A and B as EdgeLine answers it: Vec2Normalize of B - A turned a quarter
// turn, its arithmetic written out so that it stays in registers (the same three floats, bit
// for bit), then the offset that puts A on the line.
Line LineThrough(Vec2 A, Vec2 B) {
    const auto x = static_cast<float>(static_cast<double>(A.y) - B.y);
    const auto y = static_cast<float>(static_cast<double>(B.x) - A.x);
    const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
    Line line{0, 0, 0};
    if (!(length < 0.0001)) {
        const double factor = 1.0 / length;
        line.nx = static_cast<float>(x * factor);
        line.ny = static_cast<float>(y * factor);
    }
    line.d = static_cast<float>(-(static_cast<double>(A.x) * line.nx) -
                                static_cast<double>(A.y) * line.ny);
    return line;
}

float Distance(const Line& line, Vec2 P) {
    return static_cast<float>(static_cast<double>(line.nx) * P.x +
                              static_cast<double>(line.ny) * P.y + line.d);
}

// Whether some corner of a rectangle lies more than the tolerance above a line, and below it.
struct Sides {
    bool Above;
    bool Below;
};

// All four corners, without branches: cheaper than stopping early on a guess that often fails.
Sides SidesOf(const Line& line, const OrientedRect& rect) {
    int above = 0;
    int below = 0;
    for (const Vec2& corner : rect.Corners) {
        const float t = Distance(line, corner);
        above |= static_cast<int>(t > FloatSideTolerance);
        below |= static_cast<int>(t < -FloatSideTolerance);
    }
    return {above != 0, below != 0};
}

// Whether the line has first and second on opposite sides, codes +1 and -1: exactly one of them
// has a corner above the line, and that one none below it.
bool Separates(const Line& line, const OrientedRect& first, const OrientedRect& second) {
    const Sides a = SidesOf(line, first);
    const Sides b = SidesOf(line, second);
    return a.Above != b.Above && !(a.Above ? a.Below : b.Below);
}

Line EdgeOf(const OrientedRect& owner, int edge) {
    return LineThrough(owner.Corners[edge], owner.Corners[(edge + 1) % 4]);
}

// The edge of owner whose line most likely separates it from other: of the two edge directions,
// the one more nearly along the step between the centres, and of its two edges the one facing
// the other. A guess in plain floats; it orders the tries and never changes an answer.
int FacingEdge(const OrientedRect& owner, const OrientedRect& other) {
    const Vec2* c = owner.Corners;
    const Vec2* o = other.Corners;
    // Twice the step between the centres, and the turned directions of edges 0 and 1.
    const float dx = (o[0].x + o[2].x) - (c[0].x + c[2].x);
    const float dy = (o[0].y + o[2].y) - (c[0].y + c[2].y);
    const float x0 = c[0].y - c[1].y;
    const float y0 = c[1].x - c[0].x;
    const float x1 = c[1].y - c[2].y;
    const float y1 = c[2].x - c[1].x;
    // Positive when the turned directions point into the rectangle.
    const float inward = x0 * (c[2].x - c[1].x) + y0 * (c[2].y - c[1].y);
    const float along0 = x0 * dx + y0 * dy;
    const float along1 = x1 * dx + y1 * dy;
    const bool useEdge0 =
        along0 * along0 * (x1 * x1 + y1 * y1) > along1 * along1 * (x0 * x0 + y0 * y0);
    const float along = useEdge0 ? along0 : along1;
    const int edge = useEdge0 ? 0 : 1;
    // The other lies outside the edge whose turned direction points away from it.
    return (along < 0) == (inward > 0) ? edge : edge + 2;
}

} // namespace

bool CirclesCollide(const Circle& c1, const Circle& c2) {
    const double distance = DMath::Vec2Distance(c1.Centre, c2.Centre);
    // The sum stays in double: rounding it to 32 bits could turn an overlap into a touch.
    const double radii = static_cast<double>(c1.Radius) + c2.Radius;
    return distance < radii;
}

CirclesExplanation ExplainCirclesCollide(const Circle& c1, const Circle& c2) {
    const double distance = DMath::Vec2Distance(c1.Centre, c2.Centre);
    const double radii = static_cast<double>(c1.Radius) + c2.Radius;
    return {distance, radii, distance < radii};
}

bool AxisRectsCollide(const AxisRect& a, const AxisRect& b) {
    return DMath::IntervalsOverlap(a.Min.x, a.Max.x, b.Min.x, b.Max.x) &&
           DMath::IntervalsOverlap(a.Min.y, a.Max.y, b.Min.y, b.Max.y);
}

AxisRectsExplanation ExplainAxisRectsCollide(const AxisRect& a, const AxisRect& b) {
    const auto extents = [](float min1, float max1, float min2, float max2) {
        return AxisExtents{min1, max1, min2, max2, DMath::IntervalsOverlap(min1, max1, min2, max2)};
    };
    const AxisExtents x = extents(a.Min.x, a.Max.x, b.Min.x, b.Max.x);
    const AxisExtents y = extents(a.Min.y, a.Max.y, b.Min.y, b.Max.y);
    return {x, y, x.Overlap, x.Overlap && y.Overlap};
}

void EdgeLine(Vec2 A, Vec2 B, float& nx, float& ny, float& d) {
    const Line line = LineThrough(A, B);
    nx = line.nx;
    ny = line.ny;
    d = line.d;
}

float EdgeLineDistance(Vec2 P, Vec2 A, Vec2 B) {
    return Distance(LineThrough(A, B), P);
}

int32_t ClassifyRect(Vec2 A, Vec2 B, const OrientedRect& rect) {
    const Sides sides = SidesOf(LineThrough(A, B), rect);
    if (sides.Above && sides.Below) {
        return 0;
    }
    return sides.Above ? 1 : -1;
}

bool OrientedRectsCollide(const OrientedRect& first, const OrientedRect& second) {
    // The rectangles are apart when any one of the eight edge lines separates them, so the lines
    // may be tried in any order and the first that separates settles it. The edge of each that
    // faces the other goes first: for most pairs that lie apart it is the separating one.
    const int firstFacing = FacingEdge(first, second);
    if (Separates(EdgeOf(first, firstFacing), first, second)) {
        return false;
    }
    const int secondFacing = FacingEdge(second, first);
    if (Separates(EdgeOf(second, secondFacing), first, second)) {
        return false;
    }
    for (int edge = 0; edge < 4; ++edge) {
        if ((edge != firstFacing && Separates(EdgeOf(first, edge), first, second)) ||
            (edge != secondFacing && Separates(EdgeOf(second, edge), first, second))) {
            return false;
        }
    }
    return true;
}

OrientedRectsExplanation ExplainOrientedRectsCollide(const OrientedRect& first,
                                                     const OrientedRect& second) {
    // Every line in the order of the edge-line test, through the public functions themselves.
    OrientedRectsExplanation explanation{};
    explanation.FirstSeparating = -1;
    for (int k = 0; k < 8; ++k) {
        const Vec2* corners = (k < 4 ? first : second).Corners;
        const Vec2 A = corners[k % 4];
        const Vec2 B = corners[(k % 4 + 1) % 4];
        EdgeLineSides& edge = explanation.Edges[k];
        EdgeLine(A, B, edge.Normal.x, edge.Normal.y, edge.D);
        edge.FirstSide = ClassifyRect(A, B, first);
        edge.SecondSide = ClassifyRect(A, B, second);
        edge.Separates = edge.FirstSide * edge.SecondSide < 0;
        if (edge.Separates && explanation.FirstSeparating < 0) {
            explanation.FirstSeparating = k;
        }
    }
    explanation.Collide = explanation.FirstSeparating < 0;
    return explanation;
}

void MakeOrientedRect(Vec2 centre, float angle, float width, float height, OrientedRect& rect) {
    const double halfWidth = static_cast<double>(width) / 2;
    const double halfHeight = static_cast<double>(height) / 2;
    const Vec2 unturned[4] = {Vec2Make(halfWidth, halfHeight), Vec2Make(-halfWidth, halfHeight),
                              Vec2Make(-halfWidth, -halfHeight), Vec2Make(halfWidth, -halfHeight)};
    const double c = DMath::Cosine(static_cast<double>(angle));
    const double s = DMath::Sine(static_cast<double>(angle));
    for (int k = 0; k < 4; ++k) {
        const Vec2 p = unturned[k];
        const Vec2 turned = Vec2Make(c * p.x - s * p.y, s * p.x + c * p.y);
        rect.Corners[k] = Vec2Add(centre, turned);
    }
}

} // namespace Col2D
