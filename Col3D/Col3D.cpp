#include "Col3D/Col3D.h"

#include "DMath/Tolerance.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace Col3D {

using DMath::FloatSideTolerance;
using DMath::Vec3Add;
using DMath::Vec3Scale;
using DMath::Whose;

namespace {

// What SpheresCollide compares, as it tells its listener.
struct Compared {
    float Distance;
    double RadiusSum;
};

// Each corner's distance from a plane, and whether some corner lies more than the tolerance in
// front of it, and behind it.
struct Sides {
    float Distances[8];
    bool InFront;
    bool Behind;
};

// All eight corners, without branches: cheaper than stopping early on a guess that often fails.
Sides SidesOf(const Plane& plane, const OrientedBox& box) {
    Sides sides{};
    int inFront = 0;
    int behind = 0;
    for (int k = 0; k < 8; ++k) {
        const float t = PlaneDistance(box.Corners[k], plane);
        sides.Distances[k] = t;
        inFront |= static_cast<int>(t > FloatSideTolerance);
        behind |= static_cast<int>(t < -FloatSideTolerance);
    }
    sides.InFront = inFront != 0;
    sides.Behind = behind != 0;
    return sides;
}

// The side code of ClassifyBox: across, in front or neither.
int32_t SideCode(const Sides& sides) {
    if (sides.InFront && sides.Behind) {
        return 0;
    }
    return sides.InFront ? 1 : -1;
}

// One face plane tried, as Separates tells it to its listener.
struct FacePlaneTry {
    Whose Owner;
    int Index;
    Plane Face;
    Sides First;
    Sides Second;
};

// Whether the owner's face plane has one box in front and the other not, codes +1 and -1:
// exactly one of them has a corner in front, and that one none behind. The listener hears the
// plane and both boxes' sides, with the line of the test that asks (asked).
template <typename Listener>
bool Separates(const OrientedBox& first, const OrientedBox& second, Whose owner, int k,
               Listener&& listener, int32_t asked = __builtin_LINE()) {
    const Plane& plane = (owner == Whose::First ? first : second).Planes[k];
    const Sides a = SidesOf(plane, first);
    const Sides b = SidesOf(plane, second);
    const bool separates = a.InFront != b.InFront && !(a.InFront ? a.Behind : b.Behind);
    return listener(FacePlaneTry{owner, k, plane, a, b}, separates, asked);
}

// The face plane of owner that most likely separates it from other: the one with the other's
// centre farthest in front. A guess in plain floats; it orders the tries and never changes an
// answer.
int FacingPlane(const OrientedBox& owner, const OrientedBox& other) {
    // Twice the other's centre, halfway between two opposite corners.
    const Vec3 centre{other.Corners[0].x + other.Corners[7].x,
                      other.Corners[0].y + other.Corners[7].y,
                      other.Corners[0].z + other.Corners[7].z};
    int facing = 0;
    float farthest = 0;
    for (int k = 0; k < 6; ++k) {
        const Plane& plane = owner.Planes[k];
        const float ahead = plane.Normal.x * centre.x + plane.Normal.y * centre.y +
                            plane.Normal.z * centre.z + 2 * plane.D;
        facing = k == 0 || ahead > farthest ? k : facing;
        farthest = k == 0 || ahead > farthest ? ahead : farthest;
    }
    return facing;
}

// What the Explain functions record: the steps a test tells, each with the line that asks.

struct SpheresRecorder {
    SpheresExplanation& explanation;

    bool operator()(const Compared& compared, bool held, int32_t line = __builtin_LINE()) {
        if (explanation.Count < 1) {
            explanation.Steps[explanation.Count++] = {
                compared.Distance, compared.RadiusSum, held,
                static_cast<double>(compared.Distance) == compared.RadiusSum, line};
        }
        return held;
    }
};

struct FacePlaneRecorder {
    OrientedBoxesExplanation& explanation;

    bool operator()(const FacePlaneTry& tried, bool held, int32_t line = __builtin_LINE()) {
        if (explanation.Count < FacePlaneCount) {
            FacePlaneStep& step = explanation.Steps[explanation.Count++];
            step.Owner = tried.Owner;
            step.Plane = tried.Index;
            step.Normal = tried.Face.Normal;
            step.D = tried.Face.D;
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
bool SpheresCollide(const Sphere& first, const Sphere& second, Listener&& listener) {
    const float distance = DMath::Vec3Distance(first.Centre, second.Centre);
    // The sum stays in double: rounding it to 32 bits could turn an overlap into a touch.
    const double radii = static_cast<double>(first.Radius) + second.Radius;
    return listener(Compared{distance, radii}, distance < radii);
}

bool SpheresCollide(const Sphere& first, const Sphere& second) {
    return SpheresCollide(first, second, DMath::Unheard{});
}

SpheresExplanation ExplainSpheresCollide(const Sphere& first, const Sphere& second) {
    SpheresExplanation explanation{};
    explanation.Collide = SpheresCollide(first, second, SpheresRecorder{explanation});
    return explanation;
}

float PlaneDistance(Vec3 point, const Plane& plane) {
    // Vec3Dot written out, so that the corner loops keep it in registers: the same float, bit
    // for bit.
    const auto dot = static_cast<float>((static_cast<double>(point.x) * plane.Normal.x +
                                         static_cast<double>(point.y) * plane.Normal.y) +
                                        static_cast<double>(point.z) * plane.Normal.z);
    return static_cast<float>(static_cast<double>(dot) + plane.D);
}

int32_t ClassifyBox(const Plane& plane, const OrientedBox& box) {
    return SideCode(SidesOf(plane, box));
}

// The test, telling listener of each face plane it tries (Separates tells it).
template <typename Listener>
bool OrientedBoxesCollide(const OrientedBox& first, const OrientedBox& second,
                          Listener&& listener) {
    // The boxes are apart when any one of the twelve face planes separates them, so the planes
    // may be tried in any order and the first that separates settles it. The plane of each that
    // faces the other goes first: for most pairs that lie apart it is the separating one.
    const int firstFacing = FacingPlane(first, second);
    if (Separates(first, second, Whose::First, firstFacing, listener)) {
        return false;
    }
    const int secondFacing = FacingPlane(second, first);
    if (Separates(first, second, Whose::Second, secondFacing, listener)) {
        return false;
    }
    for (int k = 0; k < 6; ++k) {
        if ((k != firstFacing && Separates(first, second, Whose::First, k, listener)) ||
            (k != secondFacing && Separates(first, second, Whose::Second, k, listener))) {
            return false;
        }
    }
    return true;
}

bool OrientedBoxesCollide(const OrientedBox& first, const OrientedBox& second) {
    return OrientedBoxesCollide(first, second, DMath::Unheard{});
}

OrientedBoxesExplanation ExplainOrientedBoxesCollide(const OrientedBox& first,
                                                     const OrientedBox& second) {
    OrientedBoxesExplanation explanation{};
    explanation.Collide = OrientedBoxesCollide(first, second, FacePlaneRecorder{explanation});
    return explanation;
}

void MakePlane(Vec3 point, Vec3 normal, Plane& plane) {
    plane.Normal = normal;
    plane.D = -DMath::Vec3Dot(point, normal);
}

void MakeOrientedBox(Vec3 centre, Vec3 axis1, Vec3 axis2, float size1, float size2, float size3,
                     OrientedBox& box) {
    const Vec3 A = DMath::Vec3Normalize(axis1);
    const Vec3 B = DMath::Vec3Normalize(axis2);
    const Vec3 G = DMath::Vec3Cross(A, B);
    const float h[3] = {size1 / 2, size2 / 2, size3 / 2};
    const float minusH[3] = {-size1 / 2, -size2 / 2, -size3 / 2};
    const Vec3 axes[3] = {A, B, G};

    for (size_t axis = 0; axis < 3; ++axis) {
        const Vec3 n = axes[axis];
        MakePlane(Vec3Add(centre, Vec3Scale(n, h[axis])), n, box.Planes[2 * axis]);
        MakePlane(Vec3Add(centre, Vec3Scale(n, minusH[axis])), Vec3Scale(n, -1),
                  box.Planes[2 * axis + 1]);
    }
    for (int k = 0; k < 8; ++k) {
        // Bits 0, 1 and 2 of k choose the sign along A, B and G.
        const float a = (k & 1) != 0 ? minusH[0] : h[0];
        const float b = (k & 2) != 0 ? minusH[1] : h[1];
        const float g = (k & 4) != 0 ? minusH[2] : h[2];
        box.Corners[k] =
            Vec3Add(Vec3Add(centre, Vec3Scale(A, a)), Vec3Add(Vec3Scale(B, b), Vec3Scale(G, g)));
    }
}

} // namespace Col3D
