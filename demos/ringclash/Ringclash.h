// Ringclash: circles scattered over the window and one more at the cursor; every circle that
// overlaps another is drawn in the highlight colour.
#pragma once

#include "Col2D/Col2D.h"
#include "DMath/DMath.h"
#include "host/Host.h"

#include <cstdint>
#include <vector>

namespace Ringclash {

struct CircleItem {
    Col2D::Circle Shape;
    DMath::Vec3 Colour; // IndexColour of the item's index
    bool Hit;           // overlapping another item in the last pass
};

// The scene; the last item is the cursor circle.
extern std::vector<CircleItem> Shapes;

// Whether the two items' circles overlap.
bool ItemsCollide(CircleItem a, CircleItem b);

// Fills the scene with count random circles.
void CreateShapes(int32_t count);
// Moves the cursor circle to the cursor and flags every item that overlaps another.
void UpdateShapes();
// Draws every item in index order, flagged ones in the highlight colour.
void DrawShapes();
// Empties the scene.
void FreeShapes();

// The program, as its entry hands it to the host.
inline constexpr Host::Program Program = {
    .Name = "ringclash",
    .Title = "Ringclash",
    .Form = Host::Form::Planar,
    .SpatialCount = 0,
    .Scene = {CreateShapes, UpdateShapes, DrawShapes, FreeShapes},
};

} // namespace Ringclash
