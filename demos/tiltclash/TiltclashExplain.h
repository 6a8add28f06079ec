// What the layer over Tiltclash's page shows of a frame: the turning cursor square, its nearest
// neighbours, and for each of those pairs the edge lines that OrientedRectsCollide tries, in its
// order, with both rectangles' side codes. Built into the browser's program only; the page reads
// the record from memory (site/layers/tiltclash.js).
#pragma once

#include "demos/PlanarExplain.h"
#include "demos/tiltclash/Tiltclash.h"

#include <cstdint>
#include <span>

namespace Tiltclash {

// A neighbour's centre lies less than this from the cursor square's, in pixels; every rectangle
// that overlaps the square does.
constexpr double NearDistance = 60;
constexpr int32_t MostNear = 3;

// One neighbour of the cursor square, and the test of the pair (cursor square, neighbour).
using Neighbour = Planar::NearShape<Col2D::OrientedRect, Col2D::OrientedRectsExplanation>;

// The neighbours in order: the overlapping ones first, then by the distance of the centres, then
// by index.
using FrameExplanation =
    Planar::FrameExplanation<Col2D::OrientedRect, Col2D::OrientedRectsExplanation, MostNear>;

// The frame's explanation from the items as its UpdateShapes left them.
FrameExplanation ExplainFrame(std::span<const OrientedRectItem> shapes);

} // namespace Tiltclash
