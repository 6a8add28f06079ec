// Tiltclash: turned rectangles scattered over the window and a 20 by 20 square at the cursor
// that turns one radian a second; every rectangle that overlaps another is highlighted.
#pragma once

#include "Col2D/Col2D.h"
#include "DMath/DMath.h"
#include "host/Host.h"

#include <cstdint>
#include <vector>

namespace Tiltclash {

struct OrientedRectItem {
    Col2D::OrientedRect Shape;
    DMath::Vec3 Colour; // IndexColour of the item's index
    bool Hit;           // overlapping another item in the last pass
};

// The scene; the last item is the cursor square.
extern std::vector<OrientedRectItem> Shapes;

// Whether the two items' rectangles overlap.
bool ItemsCollide(OrientedRectItem a, OrientedRectItem b);

// Fills the scene with count random turned rectangles.
void CreateShapes(int32_t count);
// Moves and turns the cursor square and flags every item that overlaps another.
void UpdateShapes();
// Draws every item in index order, flagged ones in the highlight colour.
void DrawShapes();
// Empties the scene.
void FreeShapes();

// The program, as its entry hands it to the host.
inline constexpr Host::Program Program = {
    .Name = "tiltclash",
    .Title = "Tiltclash",
    .Form = Host::Form::Planar,
    .SpatialCount = 0,
    .Scene = {CreateShapes, UpdateShapes, DrawShapes, FreeShapes},
};

} // namespace Tiltclash
