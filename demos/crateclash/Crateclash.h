// Crateclash: thirty boxes of random size and tilt hang above the floor while the camera
// circles them; every box that overlaps another is drawn red.
#pragma once

#include "Col3D/Col3D.h"
#include "DMath/DMath.h"

#include <cstdint>
#include <vector>

namespace Crateclash {

// Packed so that Colour follows Hit without a gap, as the record is laid out.
#pragma pack(push, 1)
struct OrientedBoxItem {
    Col3D::OrientedBox Shape;
    bool Hit;           // overlapping another item in the last pass
    DMath::Vec3 Colour; // IndexColour of the item's index
};
#pragma pack(pop)
static_assert(sizeof(OrientedBoxItem) ==
              sizeof(Col3D::OrientedBox) + sizeof(bool) + sizeof(DMath::Vec3));

// The scene, in index order.
extern std::vector<OrientedBoxItem> Shapes;

// Whether the two items' boxes overlap.
bool ItemsCollide(OrientedBoxItem a, OrientedBoxItem b);

// Fills the scene with count random boxes at height 3, turned about the z axis.
void CreateShapes(int32_t count);
// Flags every item whose box overlaps another; nothing moves.
void UpdateShapes();
// Draws every box, flagged ones red.
void DrawShapes();
// Empties the scene.
void FreeShapes();

} // namespace Crateclash
