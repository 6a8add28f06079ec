// What the layer over Ringclash's page shows of a frame: the cursor circle, the circles near it,
// and the distance of the centres against the sum of the radii that CirclesCollide compared for
// each of those pairs. Built into the browser's program only; the page reads the record from
// memory (site/layers/ringclash.js).
#pragma once

#include "demos/PlanarExplain.h"
#include "demos/ringclash/Ringclash.h"

#include <cstdint>
#include <span>

namespace Ringclash {

// A circle is near the cursor circle when their rims lie less than this apart, in pixels.
constexpr double NearGap = 30;
constexpr int32_t MostNear = 8;

// One circle near the cursor circle, and the test of the pair (cursor circle, circle).
using NearCircle = Planar::NearShape<Col2D::Circle, Col2D::CirclesExplanation>;

// The near ones in order: the overlapping ones first, then by the gap between the rims, then by
// index.
using FrameExplanation =
    Planar::FrameExplanation<Col2D::Circle, Col2D::CirclesExplanation, MostNear>;

// The frame's explanation from the items as its UpdateShapes left them.
FrameExplanation ExplainFrame(std::span<const CircleItem> shapes);

} // namespace Ringclash
