/*
 * Builds reproducible lists of shape pairs from a seed: whole random scenes whose shapes are
 * paired with one another, and pairs brought to the edge of contact. Each scene or near function
 * starts its own generator from the seed, so calls share no state and can run in any order. The
 * draw functions take random numbers in a fixed sequence, so adding, removing or swapping a draw
 * changes the shapes that come after it. The near functions draw two shapes in the same way, then
 * place the second against the first with a chosen overlap or gap.
 */
#include "tests/support/Pairs.h"

#include <cmath>
#include <numbers>

namespace Pairs {

using DMath::Vec2;
using DMath::Vec3;

namespace {

// One scene of 99 gives 99 * 98 = 9702 ordered pairs, four of 70 balls give 4 * 70 * 69 / 2 = 9660
// unordered ones, and twelve of 30 boxes give 12 * 30 * 29 = 10440. Changing a count here calls
// for a new scene count below.
constexpr int32_t PlanarCount = 99;
constexpr int32_t BallCount = 70;
constexpr int32_t BoxCount = 30;
// Scenes per set: enough pairs for a steady figure, about ten thousand in each set.
constexpr int PlanarScenes = 1;
constexpr int BallScenes = 4;
constexpr int BoxScenes = 12;
constexpr int NearPairs = 10000;
// Near-touching pairs lie within this distance of contact, either side.
constexpr double NearBand = 0.0005;

// Shape appears only in the result, so callers must name it; Draw is deduced. One generator runs
// through all the scenes, so each scene continues the sequence rather than repeating the one
// before. Shapes are paired only within their own scene.
template <typename Shape, typename Draw>
std::vector<Pair<Shape>> OrderedPairs(uint64_t seed, int scenes, int32_t count, Draw draw) {
    Random random(seed);
    std::vector<Pair<Shape>> pairs;
    pairs.reserve(static_cast<size_t>(scenes) * count * (count - 1));
    for (int scene = 0; scene < scenes; ++scene) {
        std::vector<Shape> shapes;
        shapes.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            shapes.push_back(draw(random));
        }
        for (int32_t i = 0; i < count; ++i) {
            for (int32_t j = 0; j < count; ++j) {
                if (i != j) {
                    // Both (i, j) and (j, i) are stored, so a test that treats its two arguments
                    // differently meets each couple both ways round.
                    pairs.push_back({shapes[i], shapes[j]});
                }
            }
        }
    }
    return pairs;
}

// x and y are drawn in statements of their own because the order in which function arguments are
// evaluated is unspecified; drawn inside the Vec2Make call, they could swap between compilers. The
// radius is a whole number from 5 to 9.
Col2D::Circle DrawCircle(Random& random) {
    const int32_t x = random.Int(640);
    const int32_t y = random.Int(480);
    return {DMath::Vec2Make(x, y), static_cast<float>(5 + random.Int(5))};
}

// Sides are whole numbers from 15 to 19 and corners lie on whole coordinates, so floats hold all
// four bounds exactly.
Col2D::AxisRect DrawAxisRect(Random& random) {
    const int32_t x = random.Int(640);
    const int32_t y = random.Int(480);
    const int32_t width = 15 + random.Int(5);
    const int32_t height = 15 + random.Int(5);
    const Vec2 min = DMath::Vec2Make(x, y);
    return {min, DMath::Vec2Add(min, DMath::Vec2Make(width, height))};
}

TiltRect MakeTiltRect(Vec2 centre, float angle, float width, float height) {
    TiltRect rect{{}, centre, angle, width, height};
    Col2D::MakeOrientedRect(centre, angle, width, height, rect.Shape);
    return rect;
}

// The angle runs from 0 up to 2, and both sides are whole numbers from 10 to 29.
TiltRect DrawTiltRect(Random& random) {
    const auto angle = static_cast<float>(random.Real() * 2);
    const auto width = static_cast<float>(random.Int(20) + 10);
    const auto height = static_cast<float>(random.Int(20) + 10);
    const int32_t x = random.Int(640);
    const int32_t y = random.Int(480);
    return MakeTiltRect(DMath::Vec2Make(x, y), angle, width, height);
}

// The balls fill a thin column: x and z stay within a hundredth of zero, y runs from 35 to 55 and
// the radius from 0.5 to about 0.83.
Col3D::Sphere DrawSphere(Random& random) {
    const double r1 = random.Real();
    const double r2 = random.Real();
    const double r3 = random.Real();
    const double r4 = random.Real();
    return {DMath::Vec3Make(static_cast<float>(r1 / 100), static_cast<float>(r2 * 20 + 35),
                            static_cast<float>(r3 / 100)),
            static_cast<float>(r4 / 3 + 0.5)};
}

// The second axis is fixed at z. The axes are normalised here because the caller's axis1 may have
// any length, and the third is their cross product, which has unit length only while axis1 has no
// z part, as DrawCrateShape ensures.
Crate MakeCrate(Vec3 centre, Vec3 axis1, const float size[3]) {
    Crate crate{};
    const Vec3 axis2{0, 0, 1};
    Col3D::MakeOrientedBox(centre, axis1, axis2, size[0], size[1], size[2], crate.Shape);
    crate.Centre = centre;
    crate.Axes[0] = DMath::Vec3Normalize(axis1);
    crate.Axes[1] = DMath::Vec3Normalize(axis2);
    crate.Axes[2] = DMath::Vec3Cross(crate.Axes[0], crate.Axes[1]);
    for (int k = 0; k < 3; ++k) {
        crate.Half[k] = size[k] / 2;
    }
    return crate;
}

// The first axis and the three edge lengths of a Crateclash box.
struct CrateDraw {
    Vec3 Axis1;
    float Size[3];
};

// r1 = 0.25 gives the axis (0.25, 0.5, 0). The x and y parts cannot both be zero, since r1 = 0
// gives (0, 1, 0), so the axis can always be normalised.
CrateDraw DrawCrateShape(Random& random) {
    const auto r1 = static_cast<float>(random.Real());
    CrateDraw draw{{r1, 1 - std::sqrt(r1), 0}, {}};
    for (float& size : draw.Size) {
        size = static_cast<float>(random.Real());
    }
    return draw;
}

// The shape is drawn before the centre. Centres share the height 3 and spread over about -3 to 3
// in x and z.
Crate DrawCrate(Random& random) {
    const CrateDraw draw = DrawCrateShape(random);
    const double rx = random.Real();
    const double rz = random.Real();
    const Vec3 centre{static_cast<float>((rx - 0.5) * 6), 3, static_cast<float>((rz - 0.5) * 6)};
    return MakeCrate(centre, draw.Axis1, draw.Size);
}

// The product of two floats is exact in a double, so corners are ranked with far less rounding
// than float arithmetic would bring.
double Dot(Vec2 a, Vec2 b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y;
}

double Dot(Vec3 a, Vec3 b) {
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
           static_cast<double>(a.z) * b.z;
}

// A random depth of overlap, negative for a gap.
double NearDepth(Random& random) {
    return random.Between(-NearBand, NearBand);
}

} // namespace

double Random::Real() {
    // SplitMix64: a fixed, well mixed sequence from any seed.
    state += 0x9E3779B97F4A7C15u;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and 1 itself is
    // never returned.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// For a positive n the product stays below n even after rounding, so the result is at most n - 1:
// with n = 5, a real of 0.5 gives 2. One step of the sequence is used whatever n is.
int32_t Random::Int(int32_t n) {
    return static_cast<int32_t>(std::floor(Real() * n));
}

CirclePairs SceneCircles(uint64_t seed) {
    return OrderedPairs<Col2D::Circle>(seed, PlanarScenes, PlanarCount, DrawCircle);
}

AxisRectPairs SceneAxisRects(uint64_t seed) {
    return OrderedPairs<Col2D::AxisRect>(seed, PlanarScenes, PlanarCount, DrawAxisRect);
}

std::vector<Pair<TiltRect>> SceneTiltRects(uint64_t seed) {
    return OrderedPairs<TiltRect>(seed, PlanarScenes, PlanarCount, DrawTiltRect);
}

// The inner loop starts at i + 1, so a couple appears once, with the ball drawn earlier as First.
SpherePairs SceneSpheres(uint64_t seed) {
    Random random(seed);
    SpherePairs pairs;
    pairs.reserve(static_cast<size_t>(BallScenes) * BallCount * (BallCount - 1) / 2);
    for (int scene = 0; scene < BallScenes; ++scene) {
        std::vector<Col3D::Sphere> balls;
        balls.reserve(BallCount);
        for (int32_t i = 0; i < BallCount; ++i) {
            balls.push_back(DrawSphere(random));
        }
        for (int32_t i = 0; i < BallCount; ++i) {
            for (int32_t j = i + 1; j < BallCount; ++j) {
                pairs.push_back({balls[i], balls[j]});
            }
        }
    }
    return pairs;
}

std::vector<Pair<Crate>> SceneCrates(uint64_t seed) {
    return OrderedPairs<Crate>(seed, BoxScenes, BoxCount, DrawCrate);
}

// The second circle is drawn in full, but only its radius survives; its centre is replaced below.
CirclePairs NearCircles(uint64_t seed) {
    Random random(seed);
    CirclePairs pairs;
    pairs.reserve(NearPairs);
    for (int n = 0; n < NearPairs; ++n) {
        const Col2D::Circle first = DrawCircle(random);
        Col2D::Circle second = DrawCircle(random);
        const double sum = static_cast<double>(first.Radius) + second.Radius;
        if (n % 4 == 0) {
            // Whole-number centres exactly touching, or one unit either side, as in Ringclash.
            const double distance = sum + random.Int(3) - 1;
            const bool acrossX = random.Int(2) == 0;
            second.Centre = DMath::Vec2Make(first.Centre.x + (acrossX ? distance : 0),
                                            first.Centre.y + (acrossX ? 0 : distance));
        } else {
            const double angle = random.Between(0, 2 * std::numbers::pi);
            // A positive depth shortens the distance and makes an overlap. Radii 5 and 7 with
            // depth 0.0004 put the centres 11.9996 apart. Storing the centre as floats can shift
            // it by a few hundred-thousandths, so a tiny depth may end up on the other side of
            // contact.
            const double distance = sum - NearDepth(random);
            second.Centre = DMath::Vec2Make(first.Centre.x + distance * std::cos(angle),
                                            first.Centre.y + distance * std::sin(angle));
        }
        pairs.push_back({first, second});
    }
    return pairs;
}

AxisRectPairs NearAxisRects(uint64_t seed) {
    Random random(seed);
    AxisRectPairs pairs;
    pairs.reserve(NearPairs);
    for (int n = 0; n < NearPairs; ++n) {
        const Col2D::AxisRect first = DrawAxisRect(random);
        const Col2D::AxisRect drawn = DrawAxisRect(random);
        const Vec2 size = DMath::Vec2Sub(drawn.Max, drawn.Min);
        // Across one side: one unit of overlap, touching, or one unit apart; along the other
        // axis anywhere from just touching to the same extent.
        const double across = random.Int(3) - 1;
        // One pair in four gives the second rectangle the size of the first and no shift along the
        // side. Their intervals on that axis are then identical, a case in which no endpoint lies
        // strictly inside the other interval.
        const bool sameExtent = random.Int(4) == 0;
        const double along = sameExtent ? 0
                                        : random.Int(static_cast<int32_t>(size.y) + 15) -
                                              static_cast<double>(size.y);
        Vec2 min{};
        if (random.Int(2) == 0) {
            // With first.Max.x = 100, across values of 1, 0 and -1 start the second rectangle at
            // 99, 100 and 101: overlapping, touching and apart.
            min = DMath::Vec2Make(static_cast<double>(first.Max.x) - across,
                                  static_cast<double>(first.Min.y) + along);
        } else {
            min = DMath::Vec2Make(static_cast<double>(first.Min.x) + along,
                                  static_cast<double>(first.Max.y) - across);
        }
        const Vec2 max = sameExtent ? DMath::Vec2Add(min, DMath::Vec2Sub(first.Max, first.Min))
                                    : DMath::Vec2Add(min, size);
        pairs.push_back({first, {min, max}});
    }
    return pairs;
}

std::vector<Pair<TiltRect>> NearTiltRects(uint64_t seed) {
    Random random(seed);
    std::vector<Pair<TiltRect>> pairs;
    pairs.reserve(NearPairs);
    for (int n = 0; n < NearPairs; ++n) {
        const TiltRect first = DrawTiltRect(random);
        const TiltRect drawn = DrawTiltRect(random);
        // The inward normal of one edge of first; second is placed outside it with its
        // deepest corner on the edge, moved in or out by a hair.
        const int edge = random.Int(4);
        const Vec2 A = first.Shape.Corners[edge];
        const Vec2 B = first.Shape.Corners[(edge + 1) % 4];
        float nx = 0;
        float ny = 0;
        float d = 0;
        Col2D::EdgeLine(A, B, nx, ny, d);
        const Vec2 normal{nx, ny};
        // Built around the origin, the corners are offsets from the centre. The final rectangle
        // has the same angle and size, so the offsets carry over apart from rounding.
        const TiltRect atOrigin = MakeTiltRect({0, 0}, drawn.Angle, drawn.Width, drawn.Height);
        int deepest = 0;
        // The normal points into first, so the corner with the largest dot product reaches
        // furthest inwards.
        for (int k = 1; k < 4; ++k) {
            if (Dot(normal, atOrigin.Shape.Corners[k]) >
                Dot(normal, atOrigin.Shape.Corners[deepest])) {
                deepest = k;
            }
        }
        // Staying between a tenth and nine tenths of the edge keeps the contact away from the
        // corners of first.
        const double t = random.Between(0.1, 0.9);
        const double depth = NearDepth(random);
        const Vec2 corner = atOrigin.Shape.Corners[deepest];
        // The centre is the target point less the corner's offset. For A = (0, 0), B = (20, 0),
        // normal (0, 1), t = 0.5, depth 0.0002 and corner (3, 7), it is (7, -6.9998), which puts
        // the corner at (10, 0.0002), just inside the edge.
        const Vec2 centre = DMath::Vec2Make(A.x + t * (B.x - A.x) + depth * nx - corner.x,
                                            A.y + t * (B.y - A.y) + depth * ny - corner.y);
        const TiltRect second = MakeTiltRect(centre, drawn.Angle, drawn.Width, drawn.Height);
        // Either order, so that the edges of both rectangles decide.
        if (n % 2 == 0) {
            pairs.push_back({first, second});
        } else {
            pairs.push_back({second, first});
        }
    }
    return pairs;
}

SpherePairs NearSpheres(uint64_t seed) {
    Random random(seed);
    SpherePairs pairs;
    pairs.reserve(NearPairs);
    for (int n = 0; n < NearPairs; ++n) {
        const Col3D::Sphere first = DrawSphere(random);
        Col3D::Sphere second = DrawSphere(random);
        // A uniform height z and a uniform angle give directions spread evenly over the sphere.
        // The vector (across * cos, across * sin, z) has length 1, so distance alone sets the gap.
        const double z = random.Between(-1, 1);
        const double angle = random.Between(0, 2 * std::numbers::pi);
        const double across = std::sqrt(1 - z * z);
        const double distance =
            static_cast<double>(first.Radius) + second.Radius - NearDepth(random);
        second.Centre = DMath::Vec3Make(
            static_cast<float>(first.Centre.x + distance * across * std::cos(angle)),
            static_cast<float>(first.Centre.y + distance * across * std::sin(angle)),
            static_cast<float>(first.Centre.z + distance * z));
        pairs.push_back({first, second});
    }
    return pairs;
}

std::vector<Pair<Crate>> NearCrates(uint64_t seed) {
    Random random(seed);
    std::vector<Pair<Crate>> pairs;
    pairs.reserve(NearPairs);
    for (int n = 0; n < NearPairs; ++n) {
        const Crate first = DrawCrate(random);
        const CrateDraw drawn = DrawCrateShape(random);
        // A point on one face of first, away from its edges; second is placed outside that face
        // with its deepest corner at the point, moved in or out by a hair.
        const int face = random.Int(6);
        // Planes come in opposite pairs in the order of Axes, so face 3 is the negative side of
        // axis 1. This mapping must follow the plane order used when the box is built.
        const int axis = face / 2;
        const double sign = face % 2 == 0 ? 1 : -1;
        const Vec3 normal = first.Shape.Planes[face].Normal;
        double point[3] = {first.Centre.x, first.Centre.y, first.Centre.z};
        for (int k = 0; k < 3; ++k) {
            // Along the chosen axis the point goes all the way to the face; along the other two it
            // stays within 0.8 of the half size.
            const double reach =
                k == axis ? sign * first.Half[k] : random.Between(-0.8, 0.8) * first.Half[k];
            point[0] += reach * first.Axes[k].x;
            point[1] += reach * first.Axes[k].y;
            point[2] += reach * first.Axes[k].z;
        }
        const Crate atOrigin = MakeCrate({0, 0, 0}, drawn.Axis1, drawn.Size);
        int deepest = 0;
        // Face normals point outwards, unlike the edge normals in NearTiltRects, so here the
        // deepest corner has the smallest dot product.
        for (int k = 1; k < 8; ++k) {
            if (Dot(normal, atOrigin.Shape.Corners[k]) <
                Dot(normal, atOrigin.Shape.Corners[deepest])) {
                deepest = k;
            }
        }
        const double depth = NearDepth(random);
        const Vec3 corner = atOrigin.Shape.Corners[deepest];
        // Subtracting depth along the outward normal moves the corner into first when depth is
        // positive.
        const Vec3 centre{static_cast<float>(point[0] - depth * normal.x - corner.x),
                          static_cast<float>(point[1] - depth * normal.y - corner.y),
                          static_cast<float>(point[2] - depth * normal.z - corner.z)};
        const Crate second = MakeCrate(centre, drawn.Axis1, drawn.Size);
        // Alternating the order lets the touched face belong to either argument.
        if (n % 2 == 0) {
            pairs.push_back({first, second});
        } else {
            pairs.push_back({second, first});
        }
    }
    return pairs;
}

// Order and length are kept, so entry i here is the shape part of entry i in the input, and the
// shapes are copies.
OrientedRectPairs Shapes(const std::vector<Pair<TiltRect>>& pairs) {
    OrientedRectPairs shapes;
    for (const auto& pair : pairs) {
        shapes.push_back({pair.First.Shape, pair.Second.Shape});
    }
    return shapes;
}

OrientedBoxPairs Shapes(const std::vector<Pair<Crate>>& pairs) {
    OrientedBoxPairs shapes;
    for (const auto& pair : pairs) {
        shapes.push_back({pair.First.Shape, pair.Second.Shape});
    }
    return shapes;
}

} // namespace Pairs
