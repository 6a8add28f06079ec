/*
 * Draws lists of shape pairs from a seed, placing the second shape of each pair at a random offset
 * from the first. Each public function hands Drawn a lambda that makes one pair, and Drawn runs it
 * count times against a single generator. The lambdas take that generator by reference, so their
 * draws advance one shared sequence. Adding, removing or reordering a draw therefore changes the
 * shapes that follow for the same seed.
 */
#include "tests/support/RandomPairs.h"

#include <cmath>
#include <numbers>

namespace RandomPairs {

using DMath::Vec2;
using DMath::Vec3;
using Pairs::Random;

namespace {

// How far, in units of the two shapes' reach, the second may lie from the first on each axis.
constexpr double Spread = 1.5;

// Draws in double and then narrows, so a value just under high can round up to high itself.
float Between(Random& random, double low, double high) {
    return static_cast<float>(random.Between(low, high));
}

// Scales reach by Spread itself, so callers pass the plain reach: 20 lets each coordinate move by
// up to 30.
Vec2 Near(Random& random, Vec2 from, double reach) {
    return {Between(random, from.x - Spread * reach, from.x + Spread * reach),
            Between(random, from.y - Spread * reach, from.y + Spread * reach)};
}

// Unlike the planar overload, this uses reach as given; a caller that wants Spread must multiply
// it in.
Vec3 Near(Random& random, Vec3 from, double reach) {
    return {Between(random, from.x - reach, from.x + reach),
            Between(random, from.y - reach, from.y + reach),
            Between(random, from.z - reach, from.z + reach)};
}

// A unit vector in any direction.
Vec3 AnyDirection(Random& random) {
    // Equal bands of height on a unit sphere have equal area, so a uniform z with a uniform angle
    // favours no direction.
    const double z = random.Between(-1, 1);
    const double angle = random.Between(0, 2 * std::numbers::pi);
    const double across = std::sqrt(1 - z * z);
    return {static_cast<float>(across * std::cos(angle)),
            static_cast<float>(across * std::sin(angle)), static_cast<float>(z)};
}

// Calls draw once per pair, in order, so a longer list begins with the pairs of a shorter one from
// the same seed. A count of zero gives an empty list; a negative one would become a huge size in
// reserve.
template <typename Shape, typename Draw>
std::vector<Pairs::Pair<Shape>> Drawn(uint64_t seed, int32_t count, Draw draw) {
    Random random(seed);
    std::vector<Pairs::Pair<Shape>> pairs;
    pairs.reserve(static_cast<size_t>(count));
    for (int32_t n = 0; n < count; ++n) {
        pairs.push_back(draw(random));
    }
    return pairs;
}

} // namespace

Pairs::CirclePairs Circles(uint64_t seed, int32_t count) {
    return Drawn<Col2D::Circle>(seed, count, [](Random& random) {
        const Col2D::Circle first{{Between(random, 0, 640), Between(random, 0, 480)},
                                  Between(random, 5, 10)};
        // Drawn before the centre, because the reach needs both radii: 6 and 8 give 14, so up to
        // 21 on each axis.
        const float radius = Between(random, 5, 10);
        return Pairs::Pair<Col2D::Circle>{
            first, {Near(random, first.Centre, first.Radius + radius), radius}};
    });
}

Pairs::AxisRectPairs AxisRects(uint64_t seed, int32_t count) {
    return Drawn<Col2D::AxisRect>(seed, count, [](Random& random) {
        const auto rect = [&random](Vec2 min) {
            return Col2D::AxisRect{
                min, DMath::Vec2Add(min, {Between(random, 15, 20), Between(random, 15, 20)})};
        };
        const Col2D::AxisRect first = rect({Between(random, 0, 640), Between(random, 0, 480)});
        // The longest side is 20, while the corners may differ by 30 on an axis, so some pairs are
        // certain to be apart.
        return Pairs::Pair<Col2D::AxisRect>{first, rect(Near(random, first.Min, 20))};
    });
}

Pairs::OrientedRectPairs OrientedRects(uint64_t seed, int32_t count) {
    return Drawn<Col2D::OrientedRect>(seed, count, [](Random& random) {
        const auto rect = [&random](Vec2 centre) {
            Col2D::OrientedRect shape{};
            Col2D::MakeOrientedRect(centre, Between(random, 0, 2 * std::numbers::pi),
                                    Between(random, 10, 30), Between(random, 10, 30), shape);
            return shape;
        };
        const Vec2 centre{Between(random, 0, 640), Between(random, 0, 480)};
        const Col2D::OrientedRect first = rect(centre);
        return Pairs::Pair<Col2D::OrientedRect>{first, rect(Near(random, centre, 20))};
    });
}

Pairs::SpherePairs Spheres(uint64_t seed, int32_t count) {
    return Drawn<Col3D::Sphere>(seed, count, [](Random& random) {
        const Col3D::Sphere first{
            {Between(random, -10, 10), Between(random, 0.5, 20), Between(random, -10, 10)},
            Between(random, 0.5, 0.5 + 1.0 / 3)};
        const float radius = Between(random, 0.5, 0.5 + 1.0 / 3);
        return Pairs::Pair<Col3D::Sphere>{
            first, {Near(random, first.Centre, Spread * (first.Radius + radius)), radius}};
    });
}

Pairs::OrientedBoxPairs Boxes(uint64_t seed, int32_t count) {
    return Drawn<Col3D::OrientedBox>(seed, count, [](Random& random) {
        const auto box = [&random](Vec3 centre) {
            const auto r1 = static_cast<float>(random.Real());
            Col3D::OrientedBox shape{};
            // The first axis lies in the xy plane, square to z, and is not of unit length: r1 =
            // 0.25 gives (0.25, 0.5, 0). It is never zero, since x vanishes only at r1 = 0, where
            // y is 1.
            Col3D::MakeOrientedBox(centre, {r1, 1 - std::sqrt(r1), 0}, {0, 0, 1},
                                   Between(random, 0, 1), Between(random, 0, 1),
                                   Between(random, 0, 1), shape);
            return shape;
        };
        const Vec3 centre{Between(random, -3, 3), 3, Between(random, -3, 3)};
        const Col3D::OrientedBox first = box(centre);
        // The height moves too: the first centre is at 3, the second between 2 and 4.
        return Pairs::Pair<Col3D::OrientedBox>{first, box(Near(random, centre, 1))};
    });
}

Pairs::OrientedBoxPairs UnitCubes(uint64_t seed, int32_t count) {
    return Drawn<Col3D::OrientedBox>(seed, count, [](Random& random) {
        const auto cube = [&random](Vec3 centre) {
            const Vec3 axis1 = AnyDirection(random);
            // The cross product is square to axis1, and the second random direction decides the
            // turn about it.
            const Vec3 axis2 = DMath::Vec3Cross(axis1, AnyDirection(random));
            Col3D::OrientedBox shape{};
            Col3D::MakeOrientedBox(centre, axis1, axis2, 1, 1, 1, shape);
            return shape;
        };
        return Pairs::Pair<Col3D::OrientedBox>{cube({0, 0, 0}), cube(Near(random, {0, 0, 0}, 1.2))};
    });
}

} // namespace RandomPairs
