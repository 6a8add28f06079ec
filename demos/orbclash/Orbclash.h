// Orbclash: balls fall from a column high above the floor, land on it and push each other
// apart where they overlap. Nothing is highlighted; every ball keeps its colour.
#pragma once

#include "Col3D/Col3D.h"
#include "DMath/DMath.h"

#include <cstdint>
#include <vector>

namespace Orbclash {

struct SphereItem {
    Col3D::Sphere Shape;
    DMath::Vec3 Colour; // IndexColour of the item's index
};

// The scene, in index order.
extern std::vector<SphereItem> Shapes;

// Whether the two items' balls overlap.
bool ItemsCollide(SphereItem a, SphereItem b);

// Fills the scene with count random balls in a column above the floor.
void CreateShapes(int32_t count);
// One step of every ball in index order: fall, floor, then the push apart from every later
// ball it overlaps.
void UpdateShapes();
// Draws every ball in its colour with the host's quadric.
void DrawShapes();
// Empties the scene.
void FreeShapes();

} // namespace Orbclash
