// OrientedRectsCollide and OrientedBoxesCollide try the likeliest edge line or face plane first,
// stop at the first that separates and compute lines and distances inline. Here they are held to
// the plain forms, which classify both shapes against every line and plane corner by corner
// and never stop early, over many seeded inputs: shapes as the scenes draw them, pairs a hair's
// breadth from contact, degenerate shapes and wild values. Their explanations' steps are held to
// the plain form of the order on the same inputs.
#include "Col2D/Col2D.h"
#include "Col3D/Col3D.h"
#include "tests/support/ExplanationCheck.h"
#include "tests/support/Plain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>

namespace {

using Col2D::OrientedRect;
using Col3D::OrientedBox;
using DMath::Vec2;
using DMath::Vec3;

using DMath::FloatSideTolerance;
using DMath::SideTolerance;

constexpr int Trials = 20000;

// The fast forms compare float distances with the float nearest the tolerance, which lies just
// below it; no float lies between the two, so every float falls on the same side of both.
TEST(FastForms, FloatToleranceCutsWhereTheToleranceDoes) {
    ASSERT_LT(FloatSideTolerance, SideTolerance);
    ASSERT_GT(std::nextafter(FloatSideTolerance, 1.0f), SideTolerance);
    float t = FloatSideTolerance;
    for (int step = 0; step < 1000; ++step) {
        t = std::nextafter(t, 0.0f);
    }
    for (int step = 0; step < 2000; ++step, t = std::nextafter(t, 1.0f)) {
        EXPECT_EQ(t > SideTolerance, t > FloatSideTolerance) << t;
        EXPECT_EQ(-t < -SideTolerance, -t < -FloatSideTolerance) << t;
    }
    for (const float special :
         {0.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(special > SideTolerance, special > FloatSideTolerance);
        EXPECT_EQ(-special < -SideTolerance, -special < -FloatSideTolerance);
    }
}

class Random {
  public:
    explicit Random(uint64_t seed) : generator(seed) {}

    double Real(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(generator);
    }
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(generator); }

    // Any float at all: special values, every magnitude, or any bit pattern.
    float Wild() {
        constexpr float specials[] = {0.0f,
                                      -0.0f,
                                      std::numeric_limits<float>::infinity(),
                                      -std::numeric_limits<float>::infinity(),
                                      std::numeric_limits<float>::quiet_NaN(),
                                      std::numeric_limits<float>::denorm_min(),
                                      std::numeric_limits<float>::min(),
                                      std::numeric_limits<float>::max(),
                                      -std::numeric_limits<float>::max(),
                                      0.0001f,
                                      -0.0001f,
                                      1.0f};
        switch (Int(0, 3)) {
        case 0:
            return specials[Int(0, std::size(specials) - 1)];
        case 1: {
            // Copied, not bit-cast: the WebAssembly build's C++ library has no std::bit_cast.
            const auto bits = static_cast<uint32_t>(generator());
            float value = 0;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        default:
            return static_cast<float>((Int(0, 1) == 0 ? 1 : -1) * std::pow(10.0, Real(-30, 30)));
        }
    }

  private:
    std::mt19937_64 generator;
};

OrientedRect MakeRect(Vec2 centre, double angle, double width, double height) {
    OrientedRect rect{};
    Col2D::MakeOrientedRect(centre, static_cast<float>(angle), static_cast<float>(width),
                            static_cast<float>(height), rect);
    return rect;
}

// As Tiltclash draws them.
OrientedRect SceneRect(Random& random) {
    return MakeRect(DMath::Vec2Make(random.Int(0, 639), random.Int(0, 479)), random.Real(0, 2),
                    random.Int(10, 29), random.Int(10, 29));
}

// A second rectangle just outside an edge of first, its nearest corner pushed across the edge
// line by depth: at the scenes' scale, where one unit in the last place is about 0.00003, or at
// a small scale, where the depths around the tolerance are resolved finely.
struct RectPair {
    OrientedRect First;
    OrientedRect Second;
};

RectPair NearRects(Random& random, double scale, double depthLow, double depthHigh) {
    const OrientedRect first =
        MakeRect(DMath::Vec2Make(random.Real(0, 640) * scale, random.Real(0, 480) * scale),
                 random.Real(0, 2), random.Real(10, 30) * scale, random.Real(10, 30) * scale);
    const double angle = random.Real(0, 2);
    const double width = random.Real(10, 30) * scale;
    const double height = random.Real(10, 30) * scale;
    const int edge = random.Int(0, 3);
    const Vec2 A = first.Corners[edge];
    const Vec2 B = first.Corners[(edge + 1) % 4];
    float nx = 0;
    float ny = 0;
    float d = 0;
    Col2D::EdgeLine(A, B, nx, ny, d);
    const OrientedRect atOrigin = MakeRect({0, 0}, angle, width, height);
    int deepest = 0;
    for (int k = 1; k < 4; ++k) {
        const Vec2 c = atOrigin.Corners[k];
        const Vec2 best = atOrigin.Corners[deepest];
        if (nx * c.x + ny * c.y > nx * best.x + ny * best.y) {
            deepest = k;
        }
    }
    const double t = random.Real(0.05, 0.95);
    const double depth = random.Real(depthLow, depthHigh);
    const Vec2 corner = atOrigin.Corners[deepest];
    const Vec2 centre = DMath::Vec2Make(A.x + t * (B.x - A.x) + depth * nx - corner.x,
                                        A.y + t * (B.y - A.y) + depth * ny - corner.y);
    const OrientedRect second = MakeRect(centre, angle, width, height);
    return random.Int(0, 1) == 0 ? RectPair{first, second} : RectPair{second, first};
}

// Points, segments, outlines wound the other way and crossed outlines, on whole coordinates so
// that corners coincide.
OrientedRect OddRect(Random& random) {
    OrientedRect rect{};
    switch (random.Int(0, 3)) {
    case 0: { // a point
        const Vec2 p{static_cast<float>(random.Int(0, 20)), static_cast<float>(random.Int(0, 20))};
        for (Vec2& corner : rect.Corners) {
            corner = p;
        }
        return rect;
    }
    case 1: // a segment, or a rectangle of width 0
        return MakeRect(DMath::Vec2Make(random.Int(0, 20), random.Int(0, 20)),
                        random.Int(0, 1) == 0 ? 0.0 : random.Real(0, 2), random.Int(0, 1) * 10,
                        random.Int(0, 10));
    case 2: { // wound the other way
        const OrientedRect made = MakeRect(DMath::Vec2Make(random.Int(0, 20), random.Int(0, 20)),
                                           random.Real(0, 2), random.Int(1, 12), random.Int(1, 12));
        for (int k = 0; k < 4; ++k) {
            rect.Corners[k] = made.Corners[3 - k];
        }
        return rect;
    }
    default: // any four whole points: crossed, concave or convex
        for (Vec2& corner : rect.Corners) {
            corner = {static_cast<float>(random.Int(0, 20)), static_cast<float>(random.Int(0, 20))};
        }
        return rect;
    }
}

OrientedRect WildRect(Random& random) {
    OrientedRect rect{};
    for (Vec2& corner : rect.Corners) {
        corner = {random.Wild(), random.Wild()};
    }
    return rect;
}

struct RectSource {
    const char* Name;
    std::function<RectPair(Random&)> Draw;
    bool BothAnswers; // whether both answers must be common in this source
};

const RectSource RectSources[] = {
    {"scene",
     [](Random& r) {
         return RectPair{SceneRect(r), SceneRect(r)};
     },
     false},
    {"near at the scenes' scale", [](Random& r) { return NearRects(r, 1, -0.0005, 0.0005); }, true},
    {"near the tolerance, finely", [](Random& r) { return NearRects(r, 0.01, 0.000098, 0.000102); },
     true},
    {"near at a large scale", [](Random& r) { return NearRects(r, 1000, -0.05, 0.05); }, true},
    {"odd shapes",
     [](Random& r) {
         return RectPair{OddRect(r), OddRect(r)};
     },
     true},
    {"odd against scene",
     [](Random& r) {
         return RectPair{OddRect(r), MakeRect({10, 10}, r.Real(0, 2), 12, 8)};
     },
     true},
    {"wild",
     [](Random& r) {
         return RectPair{WildRect(r), WildRect(r)};
     },
     false},
};

TEST(FastForms, OrientedRectsCollideGivesThePlainAnswer) {
    uint64_t seed = 100;
    for (const RectSource& source : RectSources) {
        Random random(++seed);
        int overlaps = 0;
        for (int trial = 0; trial < Trials; ++trial) {
            const RectPair pair = source.Draw(random);
            const bool fast = Col2D::OrientedRectsCollide(pair.First, pair.Second);
            ASSERT_EQ(fast, Plain::OrientedRectsCollide(pair.First, pair.Second))
                << source.Name << ", trial " << trial;
            ASSERT_EQ(ExplanationCheck::Mismatch(pair.First, pair.Second), "")
                << source.Name << ", trial " << trial;
            overlaps += fast ? 1 : 0;
        }
        if (source.BothAnswers) {
            EXPECT_GT(overlaps, Trials / 10) << source.Name;
            EXPECT_LT(overlaps, Trials * 9 / 10) << source.Name;
        }
    }
}

struct BoxPair {
    OrientedBox First;
    OrientedBox Second;
};

OrientedBox MakeBox(Vec3 centre, Vec3 axis1, Vec3 axis2, float size1, float size2, float size3) {
    OrientedBox box{};
    Col3D::MakeOrientedBox(centre, axis1, axis2, size1, size2, size3, box);
    return box;
}

Vec3 CrateAxis(Random& random) {
    const auto r1 = static_cast<float>(random.Real(0, 1));
    return {r1, 1 - std::sqrt(r1), 0};
}

// As Crateclash draws them.
OrientedBox SceneBox(Random& random) {
    const Vec3 axis1 = CrateAxis(random);
    const auto s1 = static_cast<float>(random.Real(0, 1));
    const auto s2 = static_cast<float>(random.Real(0, 1));
    const auto s3 = static_cast<float>(random.Real(0, 1));
    const Vec3 centre{static_cast<float>((random.Real(0, 1) - 0.5) * 6), 3,
                      static_cast<float>((random.Real(0, 1) - 0.5) * 6)};
    return MakeBox(centre, axis1, {0, 0, 1}, s1, s2, s3);
}

Vec3 RandomAxis(Random& random) {
    const double z = random.Real(-1, 1);
    const double angle = random.Real(0, 2 * std::numbers::pi);
    const double across = std::sqrt(1 - z * z);
    return {static_cast<float>(across * std::cos(angle)),
            static_cast<float>(across * std::sin(angle)), static_cast<float>(z)};
}

// A second box just outside a face of first, turned any way, its deepest corner pushed through
// the face by depth.
BoxPair NearBoxes(Random& random, double scale, double depthLow, double depthHigh) {
    const Vec3 turn = RandomAxis(random);
    const Vec3 axis1 = RandomAxis(random);
    const OrientedBox first = MakeBox({static_cast<float>(random.Real(-3, 3) * scale),
                                       static_cast<float>(random.Real(0, 6) * scale),
                                       static_cast<float>(random.Real(-3, 3) * scale)},
                                      axis1, DMath::Vec3Cross(axis1, turn),
                                      static_cast<float>(random.Real(0.1, 1) * scale),
                                      static_cast<float>(random.Real(0.1, 1) * scale),
                                      static_cast<float>(random.Real(0.1, 1) * scale));
    const Vec3 otherAxis1 = RandomAxis(random);
    const Vec3 otherTurn = RandomAxis(random);
    const Vec3 sizes{static_cast<float>(random.Real(0.1, 1) * scale),
                     static_cast<float>(random.Real(0.1, 1) * scale),
                     static_cast<float>(random.Real(0.1, 1) * scale)};
    const Vec3 otherAxis2 = DMath::Vec3Cross(otherAxis1, otherTurn);
    const OrientedBox atOrigin =
        MakeBox({0, 0, 0}, otherAxis1, otherAxis2, sizes.x, sizes.y, sizes.z);
    const Col3D::Plane& face = first.Planes[random.Int(0, 5)];
    // A point of the face: the face's centre is where the plane meets the line from the box's
    // centre along the normal; first's corners average to its centre.
    Vec3 centre{0, 0, 0};
    for (const Vec3& corner : first.Corners) {
        centre = {centre.x + corner.x / 8, centre.y + corner.y / 8, centre.z + corner.z / 8};
    }
    const double out = -Col3D::PlaneDistance(centre, face);
    const Vec3 n = face.Normal;
    int deepest = 0;
    for (int k = 1; k < 8; ++k) {
        if (DMath::Vec3Dot(n, atOrigin.Corners[k]) < DMath::Vec3Dot(n, atOrigin.Corners[deepest])) {
            deepest = k;
        }
    }
    const double depth = random.Real(depthLow, depthHigh);
    const Vec3 corner = atOrigin.Corners[deepest];
    const double reach = out - depth;
    const Vec3 place{static_cast<float>(centre.x + reach * n.x - corner.x),
                     static_cast<float>(centre.y + reach * n.y - corner.y),
                     static_cast<float>(centre.z + reach * n.z - corner.z)};
    const OrientedBox second = MakeBox(place, otherAxis1, otherAxis2, sizes.x, sizes.y, sizes.z);
    return random.Int(0, 1) == 0 ? BoxPair{first, second} : BoxPair{second, first};
}

// Flat boxes, boxes of zero size, boxes on equal axes (zero normals), on whole coordinates.
OrientedBox OddBox(Random& random) {
    const Vec3 centre{static_cast<float>(random.Int(0, 3)), static_cast<float>(random.Int(0, 3)),
                      static_cast<float>(random.Int(0, 3))};
    const Vec3 axis1 = random.Int(0, 1) == 0 ? Vec3{1, 0, 0} : RandomAxis(random);
    const Vec3 axis2 = random.Int(0, 2) == 0 ? axis1 : Vec3{0, 0, 1};
    return MakeBox(centre, axis1, axis2, static_cast<float>(random.Int(0, 2)),
                   static_cast<float>(random.Int(0, 2)), static_cast<float>(random.Int(0, 2)));
}

// Corners and planes that need not belong together, of any value.
OrientedBox WildBox(Random& random) {
    OrientedBox box{};
    for (Vec3& corner : box.Corners) {
        corner = {random.Wild(), random.Wild(), random.Wild()};
    }
    for (Col3D::Plane& plane : box.Planes) {
        plane = {{random.Wild(), random.Wild(), random.Wild()}, random.Wild()};
    }
    return box;
}

struct BoxSource {
    const char* Name;
    std::function<BoxPair(Random&)> Draw;
    bool BothAnswers;
};

const BoxSource BoxSources[] = {
    {"scene",
     [](Random& r) {
         return BoxPair{SceneBox(r), SceneBox(r)};
     },
     false},
    {"near at the scenes' scale", [](Random& r) { return NearBoxes(r, 1, -0.0005, 0.0005); }, true},
    {"near the tolerance, finely", [](Random& r) { return NearBoxes(r, 1, 0.000098, 0.000102); },
     true},
    {"near at a large scale", [](Random& r) { return NearBoxes(r, 1000, -0.05, 0.05); }, true},
    {"odd boxes",
     [](Random& r) {
         return BoxPair{OddBox(r), OddBox(r)};
     },
     true},
    {"wild",
     [](Random& r) {
         return BoxPair{WildBox(r), WildBox(r)};
     },
     false},
};

TEST(FastForms, OrientedBoxesCollideGivesThePlainAnswer) {
    uint64_t seed = 200;
    for (const BoxSource& source : BoxSources) {
        Random random(++seed);
        int overlaps = 0;
        for (int trial = 0; trial < Trials; ++trial) {
            const BoxPair pair = source.Draw(random);
            const bool fast = Col3D::OrientedBoxesCollide(pair.First, pair.Second);
            ASSERT_EQ(fast, Plain::OrientedBoxesCollide(pair.First, pair.Second))
                << source.Name << ", trial " << trial;
            ASSERT_EQ(ExplanationCheck::Mismatch(pair.First, pair.Second), "")
                << source.Name << ", trial " << trial;
            overlaps += fast ? 1 : 0;
        }
        if (source.BothAnswers) {
            EXPECT_GT(overlaps, Trials / 10) << source.Name;
            EXPECT_LT(overlaps, Trials * 9 / 10) << source.Name;
        }
    }
}

} // namespace
