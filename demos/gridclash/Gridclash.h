// Gridclash: axis-aligned rectangles scattered over the window and a 10 by 10 square at the
// cursor; every rectangle that overlaps another is drawn in the highlight colour.
#pragma once

#include "Col2D/Col2D.h"
#include "DMath/DMath.h"
#include "host/Host.h"

#include <cstdint>
#include <vector>

namespace Gridclash {

struct AxisRectItem {
    Col2D::AxisRect Shape;
    DMath::Vec3 Colour; // IndexColour of the item's index
    bool Hit;           // overlapping another item in the last pass
};

// The scene; the last item is the cursor square.
extern std::vector<AxisRectItem> Shapes;

// Whether the two items' rectangles overlap.
bool ItemsCollide(AxisRectItem a, AxisRectItem b);

// Fills the scene with count random rectangles.
void CreateShapes(int32_t count);
// Moves the cursor square to the cursor and flags every item that overlaps another.
void UpdateShapes();
// Draws every item in index order, flagged ones in the highlight colour.
void DrawShapes();
// Empties the scene.
void FreeShapes();

// The program, as its entry hands it to the host.
inline constexpr Host::Program Program = {
    .Name = "gridclash",
    .Title = "Gridclash",
    .Form = Host::Form::Planar,
    .SpatialCount = 0,
    .Scene = {CreateShapes, UpdateShapes, DrawShapes, FreeShapes},
};

} // namespace Gridclash
