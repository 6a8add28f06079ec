// What the layer over Gridclash's page shows of a frame: the cursor square, the rectangles near
// it, and what AxisRectsCollide found on each axis for each of those pairs. Built into the
// browser's program only; the page reads the record from memory (site/layers/gridclash.js).
#pragma once

#include "demos/gridclash/Gridclash.h"

#include <cstdint>
#include <span>

namespace Gridclash {

// A rectangle is near the cursor square when the gap between them on each axis is below this,
// in pixels.
constexpr float NearGap = 24;
constexpr int32_t MostNear = 8;

// One rectangle near the cursor square, and the test of the pair (cursor square, rectangle).
struct NearRect {
    int32_t Index;
    int32_t Hit; // the item's Hit flag from the frame
    Col2D::AxisRectsExplanation Test;
};

struct FrameExplanation {
    int32_t CursorIndex; // -1 in an empty scene, which explains nothing
    int32_t CursorHit;   // the cursor item's Hit flag from the frame
    Col2D::AxisRect Cursor;
    int32_t Overlapping; // how many rectangles the cursor square overlaps, shown or not
    int32_t NearCount;
    // The overlapping ones first, then by the wider of the two gaps, then by index.
    NearRect Near[MostNear];
};

// The frame's explanation from the items as its UpdateShapes left them.
FrameExplanation ExplainFrame(std::span<const AxisRectItem> shapes);

} // namespace Gridclash
