#include "Col2D/Col2D.h"

#include "DMath/Tolerance.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Col2D {

using DMath::FloatSideTolerance;
using DMath::IntervalsOverlap;
using DMath::Vec2Add;
using DMath::Vec2Make;
using DMath::Whose;

namespace {

struct Line {
    float nx;
    float ny;
    float d;
};

// What CirclesCollide compares, as it tells its listener.
struct Compared {
    double Distance;
    double RadiusSum;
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

// Each corner's distance from a line, and whether some corner lies more than the tolerance
// above it, and below it.
struct Sides {
    float Distances[4];
    bool Above;
    bool Below;
};

// All four corners, without branches: cheaper than stopping early on a guess that often fails.
Sides SidesOf(const Line& line, const OrientedRect& rect) {
    Sides sides{};
    int above = 0;
    int below = 0;
    for (int k = 0; k < 4; ++k) {
        const float t = Distance(line, rect.Corners[k]);
        sides.Distances[k] = t;
        above |= static_cast<int>(t > FloatSideTolerance);
        below |= static_cast<int>(t < -FloatSideTolerance);
    }
    sides.Above = above != 0;
    sides.Below = below != 0;
    return sides;
}

// The side code of ClassifyRect: across, above or neither.
int32_t SideCode(const Sides& sides) {
    if (sides.Above && sides.Below) {
        return 0;
    }
    return sides.Above ? 1 : -1;
}

Line EdgeOf(const OrientedRect& owner, int edge) {
    return LineThrough(owner.Corners[edge], owner.Corners[(edge + 1) % 4]);
}

// One edge line tried, as Separates tells it to its listener.
struct EdgeLineTry {
    Whose Owner;
    int Edge;
    Line Through;
    Sides First;
    Sides Second;
};

// Whether the line of the owner's edge has first and second on opposite sides, codes +1 and -1:
// exactly one of them has a corner above the line, and that one none below it. The listener
// hears the line and both rectangles' sides, with the line of the test that asks (asked).
template <typename Listener>
bool Separates(const OrientedRect& first, const OrientedRect& second, Whose owner, int edge,
               Listener&& listener, int32_t asked = __builtin_LINE()) {
    const Line line = EdgeOf(owner == Whose::First ? first : second, edge);
    const Sides a = SidesOf(line, first);
    const Sides b = SidesOf(line, second);
    const bool separates = a.Above != b.Above && !(a.Above ? a.Below : b.Below);
    return listener(EdgeLineTry{owner, edge, line, a, b}, separates, asked);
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

// What the Explain functions record: the steps a test tells, each with the line that asks.

struct CirclesRecorder {
    CirclesExplanation& explanation;

    bool operator()(const Compared& compared, bool held, int32_t line = __builtin_LINE()) {
        if (explanation.Count < 1) {
            explanation.Steps[explanation.Count++] = {compared.Distance, compared.RadiusSum, held,
                                                      compared.Distance == compared.RadiusSum,
                                                      line};
        }
        return held;
    }
};

// Whether the end an interval test asks about meets an end of the range it must lie strictly
// inside; for the identical rule, whether both extents are the same point.
bool Touches(const AxisExtents& e, DMath::IntervalTest test) {
    const auto meets = [](float end, float low, float high) { return end == low || end == high; };
    switch (test) {
    case DMath::IntervalTest::Min1InSecond:
        return meets(e.Min1, e.Min2, e.Max2);
    case DMath::IntervalTest::Max1InSecond:
        return meets(e.Max1, e.Min2, e.Max2);
    case DMath::IntervalTest::Min2InFirst:
        return meets(e.Min2, e.Min1, e.Max1);
    case DMath::IntervalTest::Max2InFirst:
        return meets(e.Max2, e.Min1, e.Max1);
    case DMath::IntervalTest::Identical:
        return e.Min1 == e.Min2 && e.Max1 == e.Max2 && e.Min1 == e.Max1;
    }
    return false;
}

// Keeps each interval test as IntervalsOverlap tells it, and gives the tests of an axis their
// axis when AxisRectsCollide tells that axis's answer, which comes after them.
struct IntervalRecorder {
    AxisRectsExplanation& explanation;
    int32_t axisStart = 0;

    bool operator()(DMath::IntervalTest test, bool held, int32_t line = __builtin_LINE()) {
        if (explanation.Count < MostIntervalSteps) {
            explanation.Steps[explanation.Count++] = {Axis::X, test, held, false, line, 0};
        }
        return held;
    }

    bool operator()(Axis axis, bool held, int32_t line = __builtin_LINE()) {
        const AxisExtents& extents = axis == Axis::X ? explanation.X : explanation.Y;
        for (; axisStart < explanation.Count; ++axisStart) {
            IntervalStep& step = explanation.Steps[axisStart];
            step.Along = axis;
            step.Touching = Touches(extents, step.Test);
            step.AxisLine = line;
        }
        return held;
    }
};

struct EdgeLineRecorder {
    OrientedRectsExplanation& explanation;

    bool operator()(const EdgeLineTry& tried, bool held, int32_t line = __builtin_LINE()) {
        if (explanation.Count < EdgeLineCount) {
            EdgeLineStep& step = explanation.Steps[explanation.Count++];
            step.Owner = tried.Owner;
            step.Edge = tried.Edge;
            step.Normal = {tried.Through.nx, tried.Through.ny};
            step.D = tried.Through.d;
            std::copy(std::begin(tried.First.Distances), std::end(tried.First.Distances),
                      step.FirstDistances);
            std::copy(std::begin(tried.Second.Distances), std::end(tried.Second.Distances),
                      step.SecondDistances);
            step.FirstSide = SideCode(tried.First);
            step.SecondSide = SideCode(tried.Second);
            step.Holds = held;
            step.Touching = held && DMath::SomeWithinSideTolerance(step.FirstDistances) &&
                            DMath::SomeWithinSideTolerance(step.SecondDistances);
            step.Line = line;
        }
        return held;
    }
};

} // namespace

// Each test is written once, telling its listener of every predicate it evaluates; the public
// function is that test with a listener that hears nothing, and the Explain function that test
// with a listener that records its steps.

// The test, telling listener of its one comparison: what it compares and what it finds.
template <typename Listener>
bool CirclesCollide(const Circle& c1, const Circle& c2, Listener&& listener) {
    const double distance = DMath::Vec2Distance(c1.Centre, c2.Centre);
    // The sum stays in double: rounding it to 32 bits could turn an overlap into a touch.
    const double radii = static_cast<double>(c1.Radius) + c2.Radius;
    return listener(Compared{distance, radii}, distance < radii);
}

bool CirclesCollide(const Circle& c1, const Circle& c2) {
    return CirclesCollide(c1, c2, DMath::Unheard{});
}

CirclesExplanation ExplainCirclesCollide(const Circle& c1, const Circle& c2) {
    CirclesExplanation explanation{};
    explanation.Collide = CirclesCollide(c1, c2, CirclesRecorder{explanation});
    return explanation;
}

// The test, telling listener of each interval test as IntervalsOverlap makes it, and then of
// each axis's answer.
template <typename Listener>
bool AxisRectsCollide(const AxisRect& a, const AxisRect& b, Listener&& listener) {
    return listener(Axis::X, IntervalsOverlap(a.Min.x, a.Max.x, b.Min.x, b.Max.x, listener)) &&
           listener(Axis::Y, IntervalsOverlap(a.Min.y, a.Max.y, b.Min.y, b.Max.y, listener));
}

bool AxisRectsCollide(const AxisRect& a, const AxisRect& b) {
    return AxisRectsCollide(a, b, DMath::Unheard{});
}

AxisRectsExplanation ExplainAxisRectsCollide(const AxisRect& a, const AxisRect& b) {
    AxisRectsExplanation explanation{};
    explanation.X = {a.Min.x, a.Max.x, b.Min.x, b.Max.x};
    explanation.Y = {a.Min.y, a.Max.y, b.Min.y, b.Max.y};
    IntervalRecorder recorder{explanation};
    explanation.Collide = AxisRectsCollide(a, b, recorder);
    return explanation;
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
    return SideCode(SidesOf(LineThrough(A, B), rect));
}

// The test, telling listener of each edge line it tries (Separates tells it).
template <typename Listener>
bool OrientedRectsCollide(const OrientedRect& first, const OrientedRect& second,
                          Listener&& listener) {
    // The rectangles are apart when any one of the eight edge lines separates them, so the lines
    // may be tried in any order and the first that separates settles it. The edge of each that
    // faces the other goes first: for most pairs that lie apart it is the separating one.
    const int firstFacing = FacingEdge(first, second);
    if (Separates(first, second, Whose::First, firstFacing, listener)) {
        return false;
    }
    const int secondFacing = FacingEdge(second, first);
    if (Separates(first, second, Whose::Second, secondFacing, listener)) {
        return false;
    }
    for (int edge = 0; edge < 4; ++edge) {
        if ((edge != firstFacing && Separates(first, second, Whose::First, edge, listener)) ||
            (edge != secondFacing && Separates(first, second, Whose::Second, edge, listener))) {
            return false;
        }
    }
    return true;
}

bool OrientedRectsCollide(const OrientedRect& first, const OrientedRect& second) {
    return OrientedRectsCollide(first, second, DMath::Unheard{});
}

OrientedRectsExplanation ExplainOrientedRectsCollide(const OrientedRect& first,
                                                     const OrientedRect& second) {
    OrientedRectsExplanation explanation{};
    explanation.Collide = OrientedRectsCollide(first, second, EdgeLineRecorder{explanation});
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
