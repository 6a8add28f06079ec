// What the layer over Gridclash's page shows of a frame: the cursor square, the rectangles near
// it, and what AxisRectsCollide found on each axis for each of those pairs. Built into the
// browser's program only; the page reads the record from memory (site/layers/gridclash.js).
#pragma once

#include "demos/PlanarExplain.h"
#include "demos/gridclash/Gridclash.h"

#include <cstdint>
#include <span>

namespace Gridclash {

// A rectangle is near the cursor square when the gap between them on each axis is below this,
// in pixels.
constexpr float NearGap = 24;
constexpr int32_t MostNear = 8;

// One rectangle near the cursor square, and the test of the pair (cursor square, rectangle).
using NearRect = Planar::NearShape<Col2D::AxisRect, Col2D::AxisRectsExplanation>;

// The near ones in order: the overlapping ones first, then by the wider of the two gaps, then by
// index.
using FrameExplanation =
    Planar::FrameExplanation<Col2D::AxisRect, Col2D::AxisRectsExplanation, MostNear>;

// The frame's explanation from the items as its UpdateShapes left them.
FrameExplanation ExplainFrame(std::span<const AxisRectItem> shapes);

} // namespace Gridclash
