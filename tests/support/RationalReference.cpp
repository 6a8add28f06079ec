#include "tests/support/RationalReference.h"

#include <gmpxx.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace Rational {

namespace {

using Exactness::Along;
using Exactness::Cause;
using Exactness::Comparison;
using Exactness::Direction;
using Q = mpq_class;

struct V {
    Q x;
    Q y;
    Q z;
};

V Of(DMath::Vec2 p) {
    return {Q(p.x), Q(p.y), Q(0)};
}
V Of(DMath::Vec3 p) {
    return {Q(p.x), Q(p.y), Q(p.z)};
}
V operator-(const V& a, const V& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Q Dot(const V& a, const V& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
V Cross(const V& a, const V& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
bool IsZero(const V& v) {
    return sgn(v.x) == 0 && sgn(v.y) == 0 && sgn(v.z) == 0;
}
// d turned a quarter turn, as an edge line's normal is made from its edge B - A.
V Turned(const V& d) {
    return {-d.y, d.x, Q(0)};
}

using Corners = std::vector<V>;

template <typename Point, std::size_t N> Corners CornersOf(const Point (&points)[N]) {
    Corners corners;
    for (const Point& p : points) {
        corners.push_back(Of(p));
    }
    return corners;
}

const Q Tolerance(1, 10000);

// A side code from the exact distances of a shape's corners, as the tests make it.
int SideCode(const std::vector<Q>& distances) {
    bool above = false;
    bool below = false;
    for (const Q& t : distances) {
        above = above || t > Tolerance;
        below = below || t < -Tolerance;
    }
    if (above && below) {
        return 0;
    }
    return above ? 1 : -1;
}

bool OppositeCodes(int first, int second) {
    return first * second < 0;
}

// A direction to try, and what it is made of.
struct Candidate {
    Along Kind;
    int32_t Index;
    int32_t Other;
    V Normal;
};

// The shadows of two corner sets along a direction: the gap between them (positive apart,
// negative overlapping by that much), and which way round they lie.
struct Shadow {
    Q Gap;     // along the unscaled normal
    Q Key;     // the gap over the normal's length, squared and signed: to compare directions
    Q Halfway; // the middle of the gap along the normal as it points from first to second
    bool Flip; // whether the normal points from the second shape to the first
};

Shadow ShadowsAlong(const V& n, const Corners& a, const Corners& b) {
    Q minA = Dot(n, a[0]);
    Q maxA = minA;
    Q minB = Dot(n, b[0]);
    Q maxB = minB;
    for (const V& p : a) {
        const Q t = Dot(n, p);
        minA = t < minA ? t : minA;
        maxA = t > maxA ? t : maxA;
    }
    for (const V& p : b) {
        const Q t = Dot(n, p);
        minB = t < minB ? t : minB;
        maxB = t > maxB ? t : maxB;
    }
    const Q up = minB - maxA;
    const Q down = minA - maxB;
    Shadow shadow;
    shadow.Flip = down > up;
    shadow.Gap = shadow.Flip ? down : up;
    shadow.Key = sgn(shadow.Gap) * shadow.Gap * shadow.Gap / Dot(n, n);
    shadow.Halfway = shadow.Flip ? Q(-(minA + maxB) / 2) : Q((maxA + minB) / 2);
    return shadow;
}

struct Best {
    bool Found = false; // some candidate has a direction
    Candidate Chosen{};
    Shadow Shadows;
    [[nodiscard]] bool Apart() const { return Found && Shadows.Gap >= 0; }
};

// The direction along which the corner sets lie farthest apart, or overlap least.
Best BestOf(const std::vector<Candidate>& candidates, const Corners& a, const Corners& b) {
    Best best;
    for (const Candidate& candidate : candidates) {
        if (IsZero(candidate.Normal)) {
            continue;
        }
        const Shadow shadow = ShadowsAlong(candidate.Normal, a, b);
        if (!best.Found || shadow.Key > best.Shadows.Key) {
            best = {true, candidate, shadow};
        }
    }
    return best;
}

Direction DirectionOf(const Best& best) {
    Direction direction{best.Chosen.Kind, best.Chosen.Index, best.Chosen.Other, {1, 0, 0}, 0, 0};
    if (!best.Found) {
        return direction;
    }
    const V& n = best.Chosen.Normal;
    const double length = std::sqrt(Dot(n, n).get_d());
    const double sign = best.Shadows.Flip ? -1 : 1;
    direction.Normal[0] = sign * n.x.get_d() / length;
    direction.Normal[1] = sign * n.y.get_d() / length;
    direction.Normal[2] = sign * n.z.get_d() / length;
    direction.Offset = best.Shadows.Halfway.get_d() / length;
    direction.Margin = best.Shadows.Gap.get_d() / length;
    return direction;
}

// Every direction that could separate the hulls of two corner sets: across each two of their
// differences (in the plane, each difference turned), so that some plane of the difference's
// hull is among them.
std::vector<Candidate> HullDirections(const Corners& a, const Corners& b, bool planar) {
    std::vector<V> differences;
    for (const V& p : a) {
        for (const V& q : b) {
            differences.push_back(p - q);
        }
    }
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < differences.size(); ++i) {
        if (planar) {
            candidates.push_back({Along::Hull, 0, 0, Turned(differences[i])});
            continue;
        }
        for (std::size_t j = i + 1; j < differences.size(); ++j) {
            candidates.push_back({Along::Hull, 0, 0, Cross(differences[i], differences[j])});
        }
    }
    return candidates;
}

// Whether two hulls are apart: a direction separates them, or their difference has no
// inside at all (every candidate is zero: it is a point or a segment).
Best HullBest(const Corners& a, const Corners& b, bool planar) {
    Best best = BestOf(HullDirections(a, b, planar), a, b);
    if (!best.Found) {
        best = {true, {Along::Hull, 0, 0, V{Q(1), Q(0), Q(0)}}, Shadow{}};
        best.Shadows.Gap = 0;
    }
    return best;
}

// Names the cause from the chain of answers.
template <std::size_t N>
Comparison Judge(const bool (&answers)[N], const Cause (&causes)[N - 1],
                 const Direction& deciding) {
    return Exactness::Judge(answers, causes, deciding, true);
}

// Circles and spheres: the squared distance of the centres against the squared sum.
Comparison CompareRound(bool test, const V& a, const V& b, float r1, float r2) {
    const V step = b - a;
    const Q squared = Dot(step, step);
    const Q testSum(static_cast<double>(r1) + r2);
    const Q sum = Q(r1) + Q(r2);
    const bool exactDistance = squared < testSum * testSum;
    const bool exact = squared < sum * sum;

    Direction deciding{Along::Centres, 0, 0, {1, 0, 0}, 0, 0};
    const double distance = std::sqrt(squared.get_d());
    if (distance > 0) {
        for (int k = 0; k < 3; ++k) {
            deciding.Normal[k] = (k == 0 ? step.x : k == 1 ? step.y : step.z).get_d() / distance;
        }
    }
    deciding.Margin = distance - sum.get_d();
    deciding.Offset = deciding.Normal[0] * a.x.get_d() + deciding.Normal[1] * a.y.get_d() +
                      deciding.Normal[2] * a.z.get_d() + r1 + deciding.Margin / 2;
    return Judge({test, exactDistance, exact}, {Cause::DistanceRounding, Cause::RadiusSumRounding},
                 deciding);
}

// The side codes of the two shapes against each of a set of lines or planes, given the exact
// distances of each corner: whether any of them separates.
template <typename Distances>
bool SideCodesSeparate(int lines, const Corners& a, const Corners& b, Distances distances) {
    for (int k = 0; k < lines; ++k) {
        std::vector<Q> ta;
        std::vector<Q> tb;
        for (const V& p : a) {
            ta.push_back(distances(k, p));
        }
        for (const V& p : b) {
            tb.push_back(distances(k, p));
        }
        if (OppositeCodes(SideCode(ta), SideCode(tb))) {
            return true;
        }
    }
    return false;
}

// An overlap deeper along every one of the box directions than the corners' rounding can
// account for: then the hulls of the stored corners overlap too.
Q RoundingReach(const Corners& box) {
    // The box the three edges at corner 0 span, corner by corner, against the stored corners.
    const V edges[3] = {box[0] - box[1], box[0] - box[2], box[0] - box[4]};
    Q reach = 0;
    for (int k = 0; k < 8; ++k) {
        V spanned = box[0];
        for (int axis = 0; axis < 3; ++axis) {
            if ((k >> axis & 1) != 0) {
                spanned = spanned - edges[axis];
            }
        }
        const V off = box[static_cast<std::size_t>(k)] - spanned;
        const Q taxicab = abs(off.x) + abs(off.y) + abs(off.z);
        reach = taxicab > reach ? taxicab : reach;
    }
    return reach;
}

} // namespace

Comparison CompareCircles(const Col2D::Circle& first, const Col2D::Circle& second) {
    return CompareRound(Col2D::CirclesCollide(first, second), Of(first.Centre), Of(second.Centre),
                        first.Radius, second.Radius);
}

Comparison CompareSpheres(const Col3D::Sphere& first, const Col3D::Sphere& second) {
    return CompareRound(Col3D::SpheresCollide(first, second), Of(first.Centre), Of(second.Centre),
                        first.Radius, second.Radius);
}

Comparison CompareAxisRects(const Col2D::AxisRect& first, const Col2D::AxisRect& second) {
    const Corners a = {Of(first.Min), Of(first.Max)};
    const Corners b = {Of(second.Min), Of(second.Max)};
    const std::vector<Candidate> axes = {{Along::Axis, 0, 0, {Q(1), Q(0), Q(0)}},
                                         {Along::Axis, 1, 0, {Q(0), Q(1), Q(0)}}};
    const Best best = BestOf(axes, a, b);
    // The test's endpoint rule has no cause of its own: it should never differ.
    return Judge({Col2D::AxisRectsCollide(first, second), !best.Apart()}, {Cause::None},
                 DirectionOf(best));
}

Comparison CompareOrientedRects(const Col2D::OrientedRect& first,
                                const Col2D::OrientedRect& second) {
    const Corners a = CornersOf(first.Corners);
    const Corners b = CornersOf(second.Corners);
    const auto edgeEnds = [&](int k, int end) {
        const Col2D::OrientedRect& owner = k < 4 ? first : second;
        return owner.Corners[(k % 4 + end) % 4];
    };

    std::vector<Candidate> edges;
    for (int k = 0; k < 8; ++k) {
        const V n = Turned(Of(edgeEnds(k, 1)) - Of(edgeEnds(k, 0)));
        edges.push_back({k < 4 ? Along::FirstSide : Along::SecondSide, k % 4, 0, n});
    }
    const Best edgeBest = BestOf(edges, a, b);
    const Best hullBest = HullBest(a, b, true);
    const Best& deciding = edgeBest.Apart() == hullBest.Apart() ? edgeBest : hullBest;
    const bool test = Col2D::OrientedRectsCollide(first, second);
    if (test == !hullBest.Apart()) {
        return Judge({test, test}, {Cause::None}, DirectionOf(deciding));
    }
    // The test's own lines, each corner's distance exact.
    const bool floatLines = SideCodesSeparate(8, a, b, [&](int k, const V& p) -> Q {
        float nx = 0;
        float ny = 0;
        float d = 0;
        Col2D::EdgeLine(edgeEnds(k, 0), edgeEnds(k, 1), nx, ny, d);
        return Q(nx) * p.x + Q(ny) * p.y + Q(d);
    });
    // The exact lines through the stored corners: a distance c / L, compared with the
    // tolerance as c against the tolerance times L, squared.
    const auto exactLines = [&]() {
        for (int k = 0; k < 8; ++k) {
            const V from = Of(edgeEnds(k, 0));
            const V n = Turned(Of(edgeEnds(k, 1)) - from);
            const Q band = Tolerance * Tolerance * Dot(n, n);
            const auto code = [&](const Corners& corners) {
                bool above = false;
                bool below = false;
                for (const V& p : corners) {
                    const Q c = Dot(n, p - from);
                    above = above || (c > 0 && c * c > band);
                    below = below || (c < 0 && c * c > band);
                }
                return above && below ? 0 : above ? 1 : -1;
            };
            if (!IsZero(n) && OppositeCodes(code(a), code(b))) {
                return true;
            }
        }
        return false;
    }();
    return Judge({test, !floatLines, !exactLines, !edgeBest.Apart(), !hullBest.Apart()},
                 {Cause::DistanceRounding, Cause::LineRounding, Cause::ToleranceBand,
                  Cause::NotQuiteTheShape},
                 DirectionOf(deciding));
}

Comparison CompareOrientedBoxes(const Col3D::OrientedBox& first, const Col3D::OrientedBox& second) {
    const Corners a = CornersOf(first.Corners);
    const Corners b = CornersOf(second.Corners);
    const auto planeOf = [&](int k) -> const Col3D::Plane& {
        return (k < 6 ? first : second).Planes[k % 6];
    };

    // The directions of the boxes the stored corners span: the faces across each axis and the
    // edges of one box across the edges of the other.
    const auto edgesOf = [](const Corners& box) {
        return std::vector<V>{box[0] - box[1], box[0] - box[2], box[0] - box[4]};
    };
    const std::vector<V> ea = edgesOf(a);
    const std::vector<V> eb = edgesOf(b);
    std::vector<Candidate> directions;
    for (int axis = 0; axis < 3; ++axis) {
        const auto face = [axis](const std::vector<V>& e) {
            return Cross(e[static_cast<std::size_t>((axis + 1) % 3)],
                         e[static_cast<std::size_t>((axis + 2) % 3)]);
        };
        directions.push_back({Along::FirstSide, axis, 0, face(ea)});
        directions.push_back({Along::SecondSide, axis, 0, face(eb)});
    }
    const bool faces = BestOf(directions, a, b).Apart();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            directions.push_back(
                {Along::EdgeCross, i, j,
                 Cross(ea[static_cast<std::size_t>(i)], eb[static_cast<std::size_t>(j)])});
        }
    }
    const Best boxBest = BestOf(directions, a, b);
    Best deciding = boxBest;
    if (!boxBest.Apart()) {
        // Overlapping along every box direction: only a hull so near to apart that the corners'
        // rounding could part them needs every direction of the hulls tried.
        const Q reach = 2 * (RoundingReach(a) + RoundingReach(b));
        const Q& gap = boxBest.Shadows.Gap;
        const bool clear =
            boxBest.Found &&
            gap * gap > reach * reach * Dot(boxBest.Chosen.Normal, boxBest.Chosen.Normal);
        if (!clear) {
            const Best hull = HullBest(a, b, false);
            if (hull.Apart()) {
                deciding = hull;
            }
        }
    }
    const bool test = Col3D::OrientedBoxesCollide(first, second);
    if (test == !deciding.Apart()) {
        return Judge({test, test}, {Cause::None}, DirectionOf(deciding));
    }
    // The stored planes, each corner's distance exact.
    const bool storedPlanes = SideCodesSeparate(12, a, b, [&](int k, const V& p) -> Q {
        const Col3D::Plane& plane = planeOf(k);
        return Dot(Of(plane.Normal), p) + Q(plane.D);
    });
    // The stored normals, each plane moved onto its own box's outermost corner.
    std::vector<Q> outermost;
    for (int k = 0; k < 12; ++k) {
        const V n = Of(planeOf(k).Normal);
        const Corners& own = k < 6 ? a : b;
        outermost.push_back(Dot(n, own[0]));
        for (const V& q : own) {
            const Q t = Dot(n, q);
            outermost.back() = t > outermost.back() ? t : outermost.back();
        }
    }
    const bool supportingPlanes = SideCodesSeparate(12, a, b, [&](int k, const V& p) -> Q {
        return Dot(Of(planeOf(k).Normal), p) - outermost[static_cast<std::size_t>(k)];
    });
    std::vector<Candidate> stored;
    stored.reserve(12);
    for (int k = 0; k < 12; ++k) {
        stored.push_back(
            {k < 6 ? Along::FirstSide : Along::SecondSide, k % 6 / 2, 0, Of(planeOf(k).Normal)});
    }
    const bool storedNormals = BestOf(stored, a, b).Apart();

    return Judge({test, !storedPlanes, !supportingPlanes, !storedNormals, !faces, !boxBest.Apart(),
                  !deciding.Apart()},
                 {Cause::DistanceRounding, Cause::PlaneRounding, Cause::ToleranceBand,
                  Cause::PlaneRounding, Cause::EdgeAgainstEdge, Cause::NotQuiteTheShape},
                 DirectionOf(deciding));
}

bool HullsOverlap(const Col3D::OrientedBox& first, const Col3D::OrientedBox& second) {
    return !HullBest(CornersOf(first.Corners), CornersOf(second.Corners), false).Apart();
}

} // namespace Rational
