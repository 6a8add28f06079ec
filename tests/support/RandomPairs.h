// Seeded random pairs of shapes for the exactness tests and figures: the scenes' shapes at
// positions anywhere between whole numbers, the second of each pair placed at random within
// reach of the first, so that about half the pairs overlap; and the unit cubes of the box test's
// known limit.
#pragma once

#include "tests/support/Pairs.h"

#include <cstdint>

namespace RandomPairs {

// Circles of Ringclash's radii, 5 to 10.
Pairs::CirclePairs Circles(uint64_t seed, int32_t count);
// Rectangles of Gridclash's sizes, 15 to 20 on each side.
Pairs::AxisRectPairs AxisRects(uint64_t seed, int32_t count);
// Rectangles of Tiltclash's sizes, 10 to 30 on each side, turned by any angle.
Pairs::OrientedRectPairs OrientedRects(uint64_t seed, int32_t count);
// Balls of Orbclash's radii, 0.5 to 0.83.
Pairs::SpherePairs Spheres(uint64_t seed, int32_t count);
// Boxes as Crateclash draws them, edges below 1, turned about z.
Pairs::OrientedBoxPairs Boxes(uint64_t seed, int32_t count);
// Unit cubes turned any way, the second centre up to 1.2 from the first along each axis.
Pairs::OrientedBoxPairs UnitCubes(uint64_t seed, int32_t count);

} // namespace RandomPairs
