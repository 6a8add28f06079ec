#include "Exactness/Exactness.h"

#include "Exactness/Expansion.h"

#include <cmath>
#include <limits>

namespace Exactness {

using DMath::Vec3;

namespace {

// A double worked out from 32-bit floats, with its size: the same sums and products of the
// values' magnitudes, which bounds its rounding error.
struct Rough {
    double Value;
    double Size;
};

Rough Leaf(double x) {
    return {x, std::fabs(x)};
}
Rough operator+(Rough a, Rough b) {
    return {a.Value + b.Value, a.Size + b.Size};
}
Rough operator-(Rough a, Rough b) {
    return {a.Value - b.Value, a.Size + b.Size};
}
Rough operator*(Rough a, Rough b) {
    return {a.Value * b.Value, a.Size * b.Size};
}

// Every value here is at most ten sums and products deep from the floats (none overflows or
// underflows), so its rounding error is below ten units of 2^-53 of its size: four times that.
constexpr double ErrorPerSize = 40 * 0x1p-53;

double ErrorOf(Rough r) {
    return ErrorPerSize * r.Size;
}

struct RoughVec {
    Rough x;
    Rough y;
    Rough z;
};

struct ExactVec {
    Expansion x;
    Expansion y;
    Expansion z;
};

RoughVec operator-(Vec3 p, Vec3 q) {
    return {Leaf(p.x) - Leaf(q.x), Leaf(p.y) - Leaf(q.y), Leaf(p.z) - Leaf(q.z)};
}
ExactVec ExactStep(Vec3 p, Vec3 q) {
    return {Expansion(p.x) - Expansion(q.x), Expansion(p.y) - Expansion(q.y),
            Expansion(p.z) - Expansion(q.z)};
}
Rough Dot(const RoughVec& a, const RoughVec& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Expansion Dot(const ExactVec& a, const ExactVec& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
RoughVec Cross(const RoughVec& a, const RoughVec& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
ExactVec Cross(const ExactVec& a, const ExactVec& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
RoughVec Turned(const RoughVec& d) {
    return {Rough{-d.y.Value, d.y.Size}, d.x, Rough{0, 0}};
}
ExactVec Turned(const ExactVec& d) {
    return {-d.y, d.x, Expansion()};
}

Vec3 InSpace(DMath::Vec2 p) {
    return {p.x, p.y, 0};
}

// Signs settled by the error bound where it can, and exactly where it cannot.
class Signs {
  public:
    template <typename Exact> int32_t Of(Rough rough, Exact exact) {
        if (rough.Value > ErrorOf(rough)) {
            return 1;
        }
        if (rough.Value < -ErrorOf(rough)) {
            return -1;
        }
        return Settle(exact());
    }
    int32_t Settle(const Expansion& value) {
        certain = certain && !value.Lost();
        return value.Sign();
    }
    [[nodiscard]] bool Certain() const { return certain; }

  private:
    bool certain = true;
};

// How a direction is made from stored floats, so that it can be had roughly or exactly.
struct Recipe {
    enum class Form { Given, Turned, Crossed };
    Form How;
    Vec3 P; // Given: the direction P; Turned: P - Q a quarter turn; Crossed: (P - Q) x (R - S)
    Vec3 Q;
    Vec3 R;
    Vec3 S;
};

RoughVec RoughOf(const Recipe& recipe) {
    switch (recipe.How) {
    case Recipe::Form::Given:
        return {Leaf(recipe.P.x), Leaf(recipe.P.y), Leaf(recipe.P.z)};
    case Recipe::Form::Turned:
        return Turned(recipe.P - recipe.Q);
    case Recipe::Form::Crossed:
        break;
    }
    return Cross(recipe.P - recipe.Q, recipe.R - recipe.S);
}

ExactVec ExactOf(const Recipe& recipe) {
    switch (recipe.How) {
    case Recipe::Form::Given:
        return {Expansion(recipe.P.x), Expansion(recipe.P.y), Expansion(recipe.P.z)};
    case Recipe::Form::Turned:
        return Turned(ExactStep(recipe.P, recipe.Q));
    case Recipe::Form::Crossed:
        break;
    }
    return Cross(ExactStep(recipe.P, recipe.Q), ExactStep(recipe.R, recipe.S));
}

Recipe Given(Vec3 n) {
    return {Recipe::Form::Given, n, {}, {}, {}};
}
Recipe TurnedStep(Vec3 to, Vec3 from) {
    return {Recipe::Form::Turned, to, from, {}, {}};
}
Recipe CrossedSteps(Vec3 p, Vec3 q, Vec3 r, Vec3 s) {
    return {Recipe::Form::Crossed, p, q, r, s};
}

// A set of corners: a shape's, or its hull's.
struct CornerSet {
    const Vec3* Points;
    int32_t Count;
};

// The shadows of two corner sets along a direction.
struct Shadows {
    bool Along;      // the direction is not zero
    int32_t GapSign; // the exact sign of the gap: +1 apart, 0 touching, -1 overlapping
    Direction Unit;  // normal, offset and gap in units of length
};

constexpr int32_t MostCorners = 8;

// The exact least and greatest of a few expansions.
struct Extremes {
    int32_t Least;
    int32_t Greatest;
};
Extremes ExtremesOf(const Expansion* values, int32_t count, Signs& signs) {
    Extremes extremes{0, 0};
    for (int32_t k = 1; k < count; ++k) {
        if (signs.Settle(values[k] - values[extremes.Least]) < 0) {
            extremes.Least = k;
        }
        if (signs.Settle(values[k] - values[extremes.Greatest]) > 0) {
            extremes.Greatest = k;
        }
    }
    return extremes;
}

// The exact sign of the gap along n, for the few directions whose rough gap lies within its
// error of 0.
int32_t ExactGapSign(const ExactVec& n, CornerSet a, CornerSet b, Vec3 origin, Signs& signs) {
    Expansion ta[MostCorners];
    Expansion tb[MostCorners];
    for (int32_t k = 0; k < a.Count; ++k) {
        ta[k] = Dot(n, ExactStep(a.Points[k], origin));
    }
    for (int32_t k = 0; k < b.Count; ++k) {
        tb[k] = Dot(n, ExactStep(b.Points[k], origin));
    }
    const Extremes ea = ExtremesOf(ta, a.Count, signs);
    const Extremes eb = ExtremesOf(tb, b.Count, signs);
    const int32_t up = signs.Settle(tb[eb.Least] - ta[ea.Greatest]);
    const int32_t down = signs.Settle(ta[ea.Least] - tb[eb.Greatest]);
    return up > down ? up : down;
}

Shadows ShadowsAlong(const Recipe& recipe, CornerSet a, CornerSet b, Signs& signs) {
    Shadows shadows{false, 0, {}};
    const RoughVec n = RoughOf(recipe);
    double normal[3] = {n.x.Value, n.y.Value, n.z.Value};
    const bool surelyAlong = std::fabs(n.x.Value) > ErrorOf(n.x) ||
                             std::fabs(n.y.Value) > ErrorOf(n.y) ||
                             std::fabs(n.z.Value) > ErrorOf(n.z);
    if (!surelyAlong) {
        const ExactVec exact = ExactOf(recipe);
        if (signs.Settle(exact.x) == 0 && signs.Settle(exact.y) == 0 &&
            signs.Settle(exact.z) == 0) {
            return shadows;
        }
        normal[0] = exact.x.Estimate();
        normal[1] = exact.y.Estimate();
        normal[2] = exact.z.Estimate();
    }
    shadows.Along = true;

    // Each corner's shadow measured from the first corner of a, to keep the sizes small.
    const Vec3 origin = a.Points[0];
    constexpr double Far = std::numeric_limits<double>::infinity();
    double least[2] = {Far, Far};
    double greatest[2] = {-Far, -Far};
    double error = 0;
    const CornerSet sets[2] = {a, b};
    for (int side = 0; side < 2; ++side) {
        for (int32_t k = 0; k < sets[side].Count; ++k) {
            const Rough t = Dot(n, sets[side].Points[k] - origin);
            least[side] = std::fmin(least[side], t.Value);
            greatest[side] = std::fmax(greatest[side], t.Value);
            error = std::fmax(error, ErrorOf(t));
        }
    }
    const double up = least[1] - greatest[0];
    const double down = least[0] - greatest[1];
    const double bound = 2 * error;
    if (up > bound || down > bound) {
        shadows.GapSign = 1;
    } else if (up < -bound && down < -bound) {
        shadows.GapSign = -1;
    } else {
        shadows.GapSign = ExactGapSign(ExactOf(recipe), a, b, origin, signs);
    }

    const bool flip = down > up;
    const double length =
        std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    const double sign = flip ? -1 : 1;
    const double from = origin.x * normal[0] + origin.y * normal[1] + origin.z * normal[2];
    const double halfway =
        flip ? -(least[0] + greatest[1]) / 2 - from : (greatest[0] + least[1]) / 2 + from;
    Direction& unit = shadows.Unit;
    for (int k = 0; k < 3; ++k) {
        unit.Normal[k] = sign * normal[k] / length;
    }
    unit.Offset = halfway / length;
    unit.Margin = (flip ? down : up) / length;
    return shadows;
}

// Of a set of directions, the one along which the shapes lie farthest apart or overlap least,
// and whether it parts them exactly.
struct Best {
    bool Found = false;
    bool Apart = false;
    Direction Deciding{};
};

void Consider(Best& best, const Recipe& recipe, Along kind, int32_t index, int32_t other,
              CornerSet a, CornerSet b, Signs& signs) {
    const Shadows shadows = ShadowsAlong(recipe, a, b, signs);
    if (!shadows.Along) {
        return;
    }
    best.Apart = best.Apart || shadows.GapSign >= 0;
    if (!best.Found || shadows.Unit.Margin > best.Deciding.Margin) {
        best.Found = true;
        best.Deciding = shadows.Unit;
        best.Deciding.Kind = kind;
        best.Deciding.Index = index;
        best.Deciding.Other = other;
    }
}

// Whether two hulls are apart: some direction across their differences (in the plane, a
// difference turned) separates them, or their difference has no inside at all.
Best HullBest(CornerSet a, CornerSet b, bool planar, Signs& signs) {
    Best best;
    for (int32_t i = 0; i < a.Count * b.Count; ++i) {
        const Vec3 p = a.Points[i / b.Count];
        const Vec3 q = b.Points[i % b.Count];
        if (planar) {
            Consider(best, TurnedStep(p, q), Along::Hull, 0, 0, a, b, signs);
            continue;
        }
        for (int32_t j = i + 1; j < a.Count * b.Count; ++j) {
            Consider(best, CrossedSteps(p, q, a.Points[j / b.Count], b.Points[j % b.Count]),
                     Along::Hull, 0, 0, a, b, signs);
        }
    }
    if (!best.Found) {
        best = {true, true, {Along::Hull, 0, 0, {1, 0, 0}, 0, 0}};
    }
    return best;
}

// The sign of t - 0.0001 and of t + 0.0001 decide a corner's side; t is a distance worked out
// roughly and exactly. Returns +1 beyond the tolerance on the positive side, -1 on the negative,
// 0 within it.
template <typename Exact> int32_t SideOf(Rough t, Exact exact, Signs& signs) {
    const Rough scaled = Rough{10000, 10000} * t;
    const Rough one{1, 1};
    const auto exactScaled = [&]() { return Expansion(10000) * exact(); };
    if (signs.Of(scaled - one, [&]() { return exactScaled() - Expansion(1); }) > 0) {
        return 1;
    }
    if (signs.Of(scaled + one, [&]() { return exactScaled() + Expansion(1); }) < 0) {
        return -1;
    }
    return 0;
}

// The side code of a corner set from the sides of its corners.
template <typename SideOfCorner> int32_t SideCode(CornerSet corners, SideOfCorner side) {
    bool above = false;
    bool below = false;
    for (int32_t k = 0; k < corners.Count; ++k) {
        const int32_t s = side(corners.Points[k]);
        above = above || s > 0;
        below = below || s < 0;
    }
    if (above && below) {
        return 0;
    }
    return above ? 1 : -1;
}

bool OppositeCodes(int32_t first, int32_t second) {
    return first * second < 0;
}

// Circles and spheres: the squared distance of the centres against the squared sum.
Comparison CompareRound(bool test, Vec3 a, Vec3 b, float r1, float r2) {
    Signs signs;
    const RoughVec step = b - a;
    const Rough squared = Dot(step, step);
    const Rough sum = Leaf(r1) + Leaf(r2);
    const auto exactSquared = [&]() {
        const ExactVec exact = ExactStep(b, a);
        return Dot(exact, exact);
    };
    const auto exactSum = [&]() { return Expansion(r1) + Expansion(r2); };
    const bool exact = signs.Of(squared - sum * sum, [&]() {
        const Expansion s = exactSum();
        return exactSquared() - s * s;
    }) < 0;

    Direction deciding{Along::Centres, 0, 0, {1, 0, 0}, 0, 0};
    const double distance = std::sqrt(squared.Value);
    if (distance > 0) {
        deciding.Normal[0] = step.x.Value / distance;
        deciding.Normal[1] = step.y.Value / distance;
        deciding.Normal[2] = step.z.Value / distance;
    }
    deciding.Margin = distance - sum.Value;
    deciding.Offset = deciding.Normal[0] * a.x + deciding.Normal[1] * a.y +
                      deciding.Normal[2] * a.z + r1 + deciding.Margin / 2;
    if (test == exact) {
        const bool answers[] = {test, exact};
        const Cause causes[] = {Cause::None};
        return Judge(answers, causes, deciding, signs.Certain());
    }
    // The test's own sum of the radii, rounded to a double, against the exact distance.
    const double testSum = static_cast<double>(r1) + r2;
    const bool exactDistance =
        signs.Of(squared - Rough{testSum * testSum, testSum * testSum},
                 [&]() { return exactSquared() - Expansion(testSum) * Expansion(testSum); }) < 0;
    const bool answers[] = {test, exactDistance, exact};
    const Cause causes[] = {Cause::DistanceRounding, Cause::RadiusSumRounding};
    return Judge(answers, causes, deciding, signs.Certain());
}

// The twelve side codes of the face-plane test, each plane given by the exact or rough
// distance of a corner from it: whether one separates.
template <typename Distance>
bool PlanesSeparate(int32_t planes, CornerSet a, CornerSet b, Distance distance, Signs& signs) {
    for (int32_t k = 0; k < planes; ++k) {
        const auto side = [&](Vec3 p) { return distance(k, p, signs); };
        if (OppositeCodes(SideCode(a, side), SideCode(b, side))) {
            return true;
        }
    }
    return false;
}

// How far the stored corners of a box lie, at most, from the box its three edges at corner 0
// span (a bound in double, each distance measured corner to corner along the axes).
double RoundingReach(const Col3D::OrientedBox& box) {
    const Vec3* c = box.Corners;
    double reach = 0;
    for (int k = 1; k < 8; ++k) {
        double spanned[3] = {c[0].x, c[0].y, c[0].z};
        for (int axis = 0; axis < 3; ++axis) {
            if ((k >> axis & 1) != 0) {
                const Vec3 edgeEnd = c[1 << axis];
                spanned[0] -= static_cast<double>(c[0].x) - edgeEnd.x;
                spanned[1] -= static_cast<double>(c[0].y) - edgeEnd.y;
                spanned[2] -= static_cast<double>(c[0].z) - edgeEnd.z;
            }
        }
        const double off = std::fabs(c[k].x - spanned[0]) + std::fabs(c[k].y - spanned[1]) +
                           std::fabs(c[k].z - spanned[2]);
        reach = std::fmax(reach, off);
    }
    // Each of the few sums above rounds by a unit of 2^-53 of the corners' size, at most.
    double size = 0;
    for (int k = 0; k < 8; ++k) {
        size = std::fmax(size, std::fabs(c[k].x) + std::fabs(c[k].y) + std::fabs(c[k].z));
    }
    return reach * (1 + 0x1p-50) + 16 * 0x1p-53 * size;
}

} // namespace

const char* CauseName(Cause cause) {
    switch (cause) {
    case Cause::None:
        return "agrees";
    case Cause::ToleranceBand:
        return "the tolerance band";
    case Cause::DistanceRounding:
        return "the rounding of a distance";
    case Cause::RadiusSumRounding:
        return "the rounding of the sum of the radii";
    case Cause::LineRounding:
        return "the rounding of an edge line";
    case Cause::PlaneRounding:
        return "the rounding of a stored face plane";
    case Cause::EdgeAgainstEdge:
        return "an edge-against-edge direction";
    case Cause::NotQuiteTheShape:
        return "a shape not quite rectangular";
    case Cause::Several:
        return "several causes at once";
    }
    return "";
}

Comparison Judge(std::span<const bool> answers, std::span<const Cause> causes,
                 const Direction& deciding, bool certain) {
    Comparison comparison{answers.front(), answers.back(), certain, Cause::None, 0, deciding};
    if (comparison.TestCollide == comparison.ExactCollide) {
        return comparison;
    }
    bool unexplained = false;
    for (std::size_t k = 0; k < causes.size(); ++k) {
        if (answers[k] != answers[k + 1]) {
            unexplained = unexplained || causes[k] == Cause::None;
            comparison.Steps |= 1u << static_cast<uint32_t>(causes[k]);
            comparison.Why = causes[k];
        }
    }
    if (unexplained) {
        comparison.Why = Cause::None;
    } else if ((comparison.Steps & (comparison.Steps - 1)) != 0) {
        comparison.Why = Cause::Several;
    }
    return comparison;
}

Comparison CompareCircles(const Col2D::Circle& first, const Col2D::Circle& second) {
    return CompareRound(Col2D::CirclesCollide(first, second), InSpace(first.Centre),
                        InSpace(second.Centre), first.Radius, second.Radius);
}

Comparison CompareSpheres(const Col3D::Sphere& first, const Col3D::Sphere& second) {
    return CompareRound(Col3D::SpheresCollide(first, second), first.Centre, second.Centre,
                        first.Radius, second.Radius);
}

Comparison CompareAxisRects(const Col2D::AxisRect& first, const Col2D::AxisRect& second) {
    Signs signs;
    const Vec3 a[2] = {InSpace(first.Min), InSpace(first.Max)};
    const Vec3 b[2] = {InSpace(second.Min), InSpace(second.Max)};
    Best best;
    Consider(best, Given({1, 0, 0}), Along::Axis, 0, 0, {a, 2}, {b, 2}, signs);
    Consider(best, Given({0, 1, 0}), Along::Axis, 1, 0, {a, 2}, {b, 2}, signs);
    // The test's endpoint rule has no cause of its own: it should never differ.
    const bool answers[] = {Col2D::AxisRectsCollide(first, second), !best.Apart};
    const Cause causes[] = {Cause::None};
    return Judge(answers, causes, best.Deciding, signs.Certain());
}

Comparison CompareOrientedRects(const Col2D::OrientedRect& first,
                                const Col2D::OrientedRect& second) {
    Signs signs;
    Vec3 corners[8];
    for (int k = 0; k < 4; ++k) {
        corners[k] = InSpace(first.Corners[k]);
        corners[4 + k] = InSpace(second.Corners[k]);
    }
    const CornerSet a{corners, 4};
    const CornerSet b{corners + 4, 4};
    // Edge k of the first rectangle is corners k to k + 1, of the second 4 + k to 4 + k + 1.
    const auto from = [&](int32_t k) { return corners[k / 4 * 4 + k % 4]; };
    const auto to = [&](int32_t k) { return corners[k / 4 * 4 + (k + 1) % 4]; };

    Best edges;
    for (int32_t k = 0; k < 8; ++k) {
        Consider(edges, TurnedStep(to(k), from(k)), k < 4 ? Along::FirstSide : Along::SecondSide,
                 k % 4, 0, a, b, signs);
    }
    // The edges' lines separate convex outlines exactly; any other needs its hull.
    const auto convex = [&](CornerSet rect) {
        int32_t turns[4];
        for (int32_t k = 0; k < 4; ++k) {
            const Vec3 p = rect.Points[k];
            const Vec3 q = rect.Points[(k + 1) % 4];
            const Vec3 r = rect.Points[(k + 2) % 4];
            const RoughVec u = q - p;
            const RoughVec v = r - q;
            turns[k] = signs.Of(u.x * v.y - u.y * v.x, [&]() {
                const ExactVec eu = ExactStep(q, p);
                const ExactVec ev = ExactStep(r, q);
                return eu.x * ev.y - eu.y * ev.x;
            });
        }
        const bool left = turns[0] > 0 && turns[1] > 0 && turns[2] > 0 && turns[3] > 0;
        const bool right = turns[0] < 0 && turns[1] < 0 && turns[2] < 0 && turns[3] < 0;
        return left || right;
    };
    const bool bothConvex = convex(a) && convex(b);
    const Best hull = bothConvex ? edges : HullBest(a, b, true, signs);
    const bool test = Col2D::OrientedRectsCollide(first, second);
    const bool exact = !hull.Apart;
    const Best& deciding = edges.Apart == hull.Apart ? edges : hull;
    if (test == exact) {
        const bool answers[] = {test, exact};
        const Cause causes[] = {Cause::None};
        return Judge(answers, causes, deciding.Deciding, signs.Certain());
    }

    // The test's own lines, each corner's distance exact.
    const bool floatLines = PlanesSeparate(
        8, a, b,
        [&](int32_t k, Vec3 p, Signs& s) {
            float nx = 0;
            float ny = 0;
            float d = 0;
            Col2D::EdgeLine({from(k).x, from(k).y}, {to(k).x, to(k).y}, nx, ny, d);
            const Rough t = Leaf(nx) * Leaf(p.x) + Leaf(ny) * Leaf(p.y) + Leaf(d);
            return SideOf(
                t,
                [&]() {
                    return Expansion(nx) * Expansion(p.x) + Expansion(ny) * Expansion(p.y) +
                           Expansion(d);
                },
                s);
        },
        signs);
    // The exact lines through the stored corners: a distance c / L against the tolerance as
    // c squared against the tolerance squared times L squared.
    const bool exactLines = PlanesSeparate(
        8, a, b,
        [&](int32_t k, Vec3 p, Signs& s) {
            const RoughVec n = Turned(to(k) - from(k));
            const Rough c = Dot(n, p - from(k));
            const auto exactN = [&]() { return Turned(ExactStep(to(k), from(k))); };
            const auto exactC = [&]() { return Dot(exactN(), ExactStep(p, from(k))); };
            const int32_t sign = s.Of(c, exactC);
            if (sign == 0) {
                return 0;
            }
            const Rough beyond = Rough{1e8, 1e8} * c * c - Dot(n, n);
            const int32_t far = s.Of(beyond, [&]() {
                const Expansion exactCValue = exactC();
                const ExactVec en = exactN();
                return Expansion(1e8) * exactCValue * exactCValue - Dot(en, en);
            });
            return far > 0 ? sign : 0;
        },
        signs);
    const bool answers[] = {test, !floatLines, !exactLines, !edges.Apart, exact};
    const Cause causes[] = {Cause::DistanceRounding, Cause::LineRounding, Cause::ToleranceBand,
                            Cause::NotQuiteTheShape};
    return Judge(answers, causes, deciding.Deciding, signs.Certain());
}

Comparison CompareOrientedBoxes(const Col3D::OrientedBox& first, const Col3D::OrientedBox& second) {
    Signs signs;
    const CornerSet a{first.Corners, 8};
    const CornerSet b{second.Corners, 8};
    const Vec3* ca = first.Corners;
    const Vec3* cb = second.Corners;

    // The boxes the stored corners span, from corner 0 along edges to corners 1, 2 and 4: the
    // faces across each axis, then each edge of the first across each edge of the second.
    Best faces;
    for (int32_t axis = 0; axis < 3; ++axis) {
        const int32_t u = 1 << (axis + 1) % 3;
        const int32_t v = 1 << (axis + 2) % 3;
        Consider(faces, CrossedSteps(ca[0], ca[u], ca[0], ca[v]), Along::FirstSide, axis, 0, a, b,
                 signs);
        Consider(faces, CrossedSteps(cb[0], cb[u], cb[0], cb[v]), Along::SecondSide, axis, 0, a, b,
                 signs);
    }
    Best box = faces;
    for (int32_t i = 0; i < 3; ++i) {
        for (int32_t j = 0; j < 3; ++j) {
            Consider(box, CrossedSteps(ca[0], ca[1 << i], cb[0], cb[1 << j]), Along::EdgeCross, i,
                     j, a, b, signs);
        }
    }
    Best deciding = box;
    if (!box.Apart) {
        // Overlapping along every box direction: only a hull so near to apart that the corners'
        // rounding could part them needs every direction of the hulls tried.
        const double reach = 2 * (RoundingReach(first) + RoundingReach(second));
        if (!box.Found || -box.Deciding.Margin <= reach * (1 + 0x1p-40)) {
            const Best hull = HullBest(a, b, false, signs);
            if (hull.Apart) {
                deciding = hull;
            }
        }
    }
    const bool test = Col3D::OrientedBoxesCollide(first, second);
    const bool exact = !deciding.Apart;
    if (test == exact) {
        const bool answers[] = {test, exact};
        const Cause causes[] = {Cause::None};
        return Judge(answers, causes, deciding.Deciding, signs.Certain());
    }

    const auto planeOf = [&](int32_t k) -> const Col3D::Plane& {
        return (k < 6 ? first : second).Planes[k % 6];
    };
    // The stored planes, each corner's distance exact.
    const bool storedPlanes = PlanesSeparate(
        12, a, b,
        [&](int32_t k, Vec3 p, Signs& s) {
            const Col3D::Plane& plane = planeOf(k);
            const RoughVec n{Leaf(plane.Normal.x), Leaf(plane.Normal.y), Leaf(plane.Normal.z)};
            const RoughVec q{Leaf(p.x), Leaf(p.y), Leaf(p.z)};
            return SideOf(
                Dot(n, q) + Leaf(plane.D),
                [&]() {
                    const ExactVec en = ExactOf(Given(plane.Normal));
                    const ExactVec eq = ExactOf(Given(p));
                    return Dot(en, eq) + Expansion(plane.D);
                },
                s);
        },
        signs);
    // The stored normals, each plane moved onto its own box's outermost corner.
    const auto outermost = [&](int32_t k, Signs& s) {
        const Vec3 n = planeOf(k).Normal;
        const RoughVec rn{Leaf(n.x), Leaf(n.y), Leaf(n.z)};
        const Vec3* own = k < 6 ? ca : cb;
        int32_t best = 0;
        for (int32_t i = 1; i < 8; ++i) {
            const int32_t farther = s.Of(Dot(rn, own[i] - own[best]), [&]() {
                return Dot(ExactOf(Given(n)), ExactStep(own[i], own[best]));
            });
            best = farther > 0 ? i : best;
        }
        return own[best];
    };
    const bool supportingPlanes = PlanesSeparate(
        12, a, b,
        [&](int32_t k, Vec3 p, Signs& s) {
            const Vec3 n = planeOf(k).Normal;
            const Vec3 top = outermost(k, s);
            const RoughVec rn{Leaf(n.x), Leaf(n.y), Leaf(n.z)};
            return SideOf(
                Dot(rn, p - top), [&]() { return Dot(ExactOf(Given(n)), ExactStep(p, top)); }, s);
        },
        signs);
    Best stored;
    for (int32_t k = 0; k < 12; ++k) {
        Consider(stored, Given(planeOf(k).Normal), k < 6 ? Along::FirstSide : Along::SecondSide,
                 k % 6 / 2, 0, a, b, signs);
    }
    const bool answers[] = {
        test, !storedPlanes, !supportingPlanes, !stored.Apart, !faces.Apart, !box.Apart, exact};
    const Cause causes[] = {Cause::DistanceRounding, Cause::PlaneRounding,
                            Cause::ToleranceBand,    Cause::PlaneRounding,
                            Cause::EdgeAgainstEdge,  Cause::NotQuiteTheShape};
    return Judge(answers, causes, deciding.Deciding, signs.Certain());
}

} // namespace Exactness
