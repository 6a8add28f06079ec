// Prints one digest line per operation of DMath, Col2D and Col3D: every operation applied to
// the same seeded random inputs, its results hashed bit by bit. Two builds whose tables match
// compute bit-identical results on these inputs.
#include "Col2D/Col2D.h"
#include "Col3D/Col3D.h"
#include "DMath/DMath.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <span>

namespace {

using DMath::Vec2;
using DMath::Vec3;

constexpr int Cases = 20000;

// The bits of a value. Copied rather than bit-cast: the WebAssembly build's C++ library has no
// std::bit_cast.
template <typename Word, typename Value> Word BitsOf(Value value) {
    static_assert(sizeof(Word) == sizeof(Value));
    Word word = 0;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

// FNV-1a over the bits of every result fed to it.
class Digest {
  public:
    void Add(uint64_t bits, int bytes) {
        for (int k = 0; k < bytes; ++k) {
            hash = (hash ^ ((bits >> (8 * k)) & 0xff)) * 0x100000001b3;
        }
    }
    // Which NaN comes out of an operation on two NaNs depends on the order of the operands in
    // the machine instruction, which is the compiler's choice: every NaN counts as the same.
    void Add(float f) { Add(std::isnan(f) ? 0x7fc00000u : BitsOf<uint32_t>(f), 4); }
    void Add(double d) { Add(std::isnan(d) ? 0x7ff8000000000000u : BitsOf<uint64_t>(d), 8); }
    void Add(bool b) { Add(b ? 1 : 0, 1); }
    void Add(int32_t i) { Add(static_cast<uint32_t>(i), 4); }
    void Add(Vec2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(Vec3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const Col2D::OrientedRect& r) {
        for (const Vec2 corner : r.Corners) {
            Add(corner);
        }
    }
    void Add(const Col3D::Plane& p) {
        Add(p.Normal);
        Add(p.D);
    }
    void Add(const Col3D::OrientedBox& b) {
        for (const Vec3 corner : b.Corners) {
            Add(corner);
        }
        for (const Col3D::Plane& plane : b.Planes) {
            Add(plane);
        }
    }
    [[nodiscard]] uint64_t Value() const { return hash; }

  private:
    uint64_t hash = 0xcbf29ce484222325;
};

// Inputs from one fixed generator, formed with exact arithmetic only, so that every build draws
// the very same values. One value in sixteen is an edge value.
class Inputs {
  public:
    // A uniform real in [0, 1): the top 53 bits of a draw.
    double Unit() { return static_cast<double>(generator() >> 11) * 0x1.0p-53; }
    float Real(float low, float high) { return Draw(low, high, Edges); }
    // Angles of a few turns, as the programs turn their shapes; AnyAngle reaches far beyond.
    float Angle() { return Draw(-7, 7, std::span(Edges).first(std::size(Edges) - 2)); }
    // Angles for the sine and cosine, far beyond the programs' too: a third among the programs'
    // angles, a third up to the clock's 2^31 ms in seconds, a third of any size and sign.
    double AnyAngle() {
        switch (generator() % 3) {
        case 0:
            return Angle();
        case 1:
            return 2147483.648 * Unit();
        default: {
            const auto exponent = static_cast<int>(generator() % 1054) - 30;
            const double sign = generator() % 2 == 0 ? 1 : -1;
            return sign * std::ldexp(1 + Unit(), exponent);
        }
        }
    }
    // Small whole numbers make touching and identical extents common.
    float Whole(int range) { return static_cast<float>(static_cast<int>(generator() % range)); }
    // Braced lists are evaluated left to right, so these draw in a fixed order.
    Vec2 Point(float range) { return {Real(-range, range), Real(-range, range)}; }
    Vec3 Point3(float range) {
        return {Real(-range, range), Real(-range, range), Real(-range, range)};
    }
    Col2D::OrientedRect Rect() {
        const Vec2 centre = Point(20);
        const float angle = Angle();
        return Rect(centre, angle);
    }
    Col2D::OrientedRect Rect(Vec2 centre, float angle) {
        const float width = Real(0, 20);
        const float height = Real(0, 20);
        Col2D::OrientedRect rect{};
        Col2D::MakeOrientedRect(centre, angle, width, height, rect);
        return rect;
    }
    Col3D::Plane Face(float range) {
        const Vec3 point = Point3(range);
        const Vec3 normal = Point3(1);
        Col3D::Plane plane{};
        Col3D::MakePlane(point, normal, plane);
        return plane;
    }
    Col3D::OrientedBox Box() {
        const Vec3 centre = Point3(5);
        const Vec3 axis1 = Point3(1);
        const Vec3 axis2 = Point3(1);
        const float sizes[] = {Real(0, 4), Real(0, 4), Real(0, 4)};
        Col3D::OrientedBox box{};
        Col3D::MakeOrientedBox(centre, axis1, axis2, sizes[0], sizes[1], sizes[2], box);
        return box;
    }

  private:
    // The largest finite values come last.
    static constexpr float Edges[] = {0.0f,
                                      -0.0f,
                                      1.0f,
                                      -1.0f,
                                      0.0001f,
                                      std::numeric_limits<float>::denorm_min(),
                                      std::numeric_limits<float>::infinity(),
                                      -std::numeric_limits<float>::infinity(),
                                      std::numeric_limits<float>::quiet_NaN(),
                                      std::numeric_limits<float>::max(),
                                      -std::numeric_limits<float>::max()};

    float Draw(float low, float high, std::span<const float> edges) {
        if (generator() % 16 == 0) {
            return edges[generator() % edges.size()];
        }
        return static_cast<float>(low + (high - low) * Unit());
    }

    std::mt19937_64 generator{20260101};
};

// Runs one operation over every case and prints its digest.
template <typename Body> void Report(const char* name, Body body) {
    Inputs in;
    Digest digest;
    for (int i = 0; i < Cases; ++i) {
        body(in, digest);
    }
    std::printf("%-22s %016llx\n", name, static_cast<unsigned long long>(digest.Value()));
}

} // namespace

int main() {
    using namespace DMath;
    using namespace Col2D;
    using namespace Col3D;
    // Every input is drawn into a named value first: the order in which a call's arguments are
    // evaluated is up to the compiler, the order of the draws must not be.
    Report("Vec2Make", [](Inputs& in, Digest& d) {
        const double x = in.Unit() * 1e3;
        const double y = -in.Unit();
        d.Add(Vec2Make(x, y));
    });
    Report("Vec2Add", [](Inputs& in, Digest& d) {
        const Vec2 a = in.Point(100);
        const Vec2 b = in.Point(100);
        d.Add(Vec2Add(a, b));
    });
    Report("Vec2Sub", [](Inputs& in, Digest& d) {
        const Vec2 a = in.Point(100);
        const Vec2 b = in.Point(100);
        d.Add(Vec2Sub(a, b));
    });
    Report("Vec2Scale", [](Inputs& in, Digest& d) {
        const Vec2 v = in.Point(100);
        const double s = in.Unit() * 10 - 5;
        d.Add(Vec2Scale(v, s));
    });
    Report("Vec2LengthSq", [](Inputs& in, Digest& d) { d.Add(Vec2LengthSq(in.Point(100))); });
    Report("Vec2Length", [](Inputs& in, Digest& d) { d.Add(Vec2Length(in.Point(100))); });
    Report("Vec2Distance", [](Inputs& in, Digest& d) {
        const Vec2 a = in.Point(100);
        const Vec2 b = in.Point(100);
        d.Add(Vec2Distance(a, b));
    });
    Report("Vec2Normalize", [](Inputs& in, Digest& d) { d.Add(Vec2Normalize(in.Point(1))); });
    Report("InOpenRange", [](Inputs& in, Digest& d) {
        const float values[] = {in.Whole(8),    in.Whole(8),    in.Whole(8),
                                in.Real(-1, 1), in.Real(-1, 1), in.Real(-1, 1)};
        d.Add(InOpenRange(values[0], values[1], values[2]));
        d.Add(InOpenRange(values[3], values[4], values[5]));
    });
    Report("IntervalsOverlap", [](Inputs& in, Digest& d) {
        const float values[] = {in.Whole(8),    in.Whole(8),    in.Whole(8),    in.Whole(8),
                                in.Real(-1, 1), in.Real(-1, 1), in.Real(-1, 1), in.Real(-1, 1)};
        d.Add(IntervalsOverlap(values[0], values[1], values[2], values[3]));
        d.Add(IntervalsOverlap(values[4], values[5], values[6], values[7]));
    });
    Report("Vec3Make", [](Inputs& in, Digest& d) {
        const Vec3 v = in.Point3(9);
        d.Add(Vec3Make(v.x, v.y, v.z));
    });
    Report("Vec3Add", [](Inputs& in, Digest& d) {
        const Vec3 a = in.Point3(100);
        const Vec3 b = in.Point3(100);
        d.Add(Vec3Add(a, b));
    });
    Report("Vec3Sub", [](Inputs& in, Digest& d) {
        const Vec3 a = in.Point3(100);
        const Vec3 b = in.Point3(100);
        d.Add(Vec3Sub(a, b));
    });
    Report("Vec3Scale", [](Inputs& in, Digest& d) {
        const Vec3 v = in.Point3(100);
        const float s = in.Real(-5, 5);
        d.Add(Vec3Scale(v, s));
    });
    Report("Vec3Cross", [](Inputs& in, Digest& d) {
        const Vec3 a = in.Point3(100);
        const Vec3 b = in.Point3(100);
        d.Add(Vec3Cross(a, b));
    });
    Report("Vec3Dot", [](Inputs& in, Digest& d) {
        const Vec3 a = in.Point3(100);
        const Vec3 b = in.Point3(100);
        d.Add(Vec3Dot(a, b));
    });
    Report("Vec3LengthSq", [](Inputs& in, Digest& d) { d.Add(Vec3LengthSq(in.Point3(100))); });
    Report("Vec3Length", [](Inputs& in, Digest& d) { d.Add(Vec3Length(in.Point3(100))); });
    Report("Vec3Distance", [](Inputs& in, Digest& d) {
        const Vec3 a = in.Point3(100);
        const Vec3 b = in.Point3(100);
        d.Add(Vec3Distance(a, b));
    });
    Report("Vec3Normalize", [](Inputs& in, Digest& d) { d.Add(Vec3Normalize(in.Point3(1))); });
    Report("Sine", [](Inputs& in, Digest& d) { d.Add(Sine(in.AnyAngle())); });
    Report("Cosine", [](Inputs& in, Digest& d) { d.Add(Cosine(in.AnyAngle())); });
    Report("IndexColour",
           [](Inputs& in, Digest& d) { d.Add(IndexColour(static_cast<int32_t>(in.Whole(2000)))); });

    Report("CirclesCollide", [](Inputs& in, Digest& d) {
        const Circle a = {in.Point(20), in.Real(0, 15)};
        const Circle b = {in.Point(20), in.Real(0, 15)};
        d.Add(CirclesCollide(a, b));
    });
    Report("AxisRectsCollide", [](Inputs& in, Digest& d) {
        // Whole corners make shared edges and identical extents common.
        const Vec2 corners[] = {{in.Whole(10), in.Whole(10)},
                                {in.Whole(6), in.Whole(6)},
                                {in.Whole(10), in.Whole(10)},
                                {in.Whole(6), in.Whole(6)},
                                in.Point(20),
                                in.Point(8),
                                in.Point(20),
                                in.Point(8)};
        for (int k = 0; k < 8; k += 4) {
            const AxisRect a = {corners[k], Vec2Add(corners[k], corners[k + 1])};
            const AxisRect b = {corners[k + 2], Vec2Add(corners[k + 2], corners[k + 3])};
            d.Add(AxisRectsCollide(a, b));
        }
    });
    Report("EdgeLine", [](Inputs& in, Digest& d) {
        const Vec2 a = in.Point(100);
        const Vec2 b = in.Point(100);
        float nx = 0;
        float ny = 0;
        float offset = 0;
        EdgeLine(a, b, nx, ny, offset);
        d.Add(nx);
        d.Add(ny);
        d.Add(offset);
    });
    Report("EdgeLineDistance", [](Inputs& in, Digest& d) {
        const Vec2 p = in.Point(100);
        const Vec2 a = in.Point(100);
        const Vec2 b = in.Point(100);
        d.Add(EdgeLineDistance(p, a, b));
    });
    Report("MakeOrientedRect", [](Inputs& in, Digest& d) { d.Add(in.Rect()); });
    Report("MakeOrientedRectTurned", [](Inputs& in, Digest& d) {
        const Vec2 centre = in.Point(20);
        const auto angle = static_cast<float>(in.AnyAngle());
        d.Add(in.Rect(centre, angle));
    });
    Report("ClassifyRect", [](Inputs& in, Digest& d) {
        const Vec2 a = in.Point(20);
        const Vec2 b = in.Point(20);
        d.Add(ClassifyRect(a, b, in.Rect()));
    });
    Report("OrientedRectsCollide", [](Inputs& in, Digest& d) {
        const OrientedRect a = in.Rect();
        const OrientedRect b = in.Rect();
        d.Add(OrientedRectsCollide(a, b));
    });

    Report("SpheresCollide", [](Inputs& in, Digest& d) {
        const Sphere a = {in.Point3(10), in.Real(0, 8)};
        const Sphere b = {in.Point3(10), in.Real(0, 8)};
        d.Add(SpheresCollide(a, b));
    });
    Report("MakePlane", [](Inputs& in, Digest& d) { d.Add(in.Face(100)); });
    Report("PlaneDistance", [](Inputs& in, Digest& d) {
        const Plane plane = in.Face(100);
        d.Add(PlaneDistance(in.Point3(100), plane));
    });
    Report("MakeOrientedBox", [](Inputs& in, Digest& d) { d.Add(in.Box()); });
    Report("ClassifyBox", [](Inputs& in, Digest& d) {
        const Plane plane = in.Face(5);
        d.Add(ClassifyBox(plane, in.Box()));
    });
    Report("OrientedBoxesCollide", [](Inputs& in, Digest& d) {
        const OrientedBox a = in.Box();
        const OrientedBox b = in.Box();
        d.Add(OrientedBoxesCollide(a, b));
    });
    return 0;
}
