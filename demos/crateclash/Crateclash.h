// Crateclash: thirty boxes of random size and tilt hang above the floor while the camera
// circles them; every box that overlaps another is drawn red.
#pragma once

#include "Col3D/Col3D.h"
#include "DMath/DMath.h"
#include "host/Host.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Crateclash {

// Packed, so that Colour follows Hit without a gap as the record is laid out, but aligned as its
// box: Shape, at the start, is then a well-aligned OrientedBox in every element of Shapes, and
// the collision test reads it where it lies. The alignment rounds the size up from 205 to 208.
#pragma pack(push, 1)
struct alignas(Col3D::OrientedBox) OrientedBoxItem {
    Col3D::OrientedBox Shape;
    bool Hit;           // overlapping another item in the last pass
    DMath::Vec3 Colour; // IndexColour of the item's index; may be misaligned, so read by copy
};
#pragma pack(pop)
static_assert(offsetof(OrientedBoxItem, Hit) == sizeof(Col3D::OrientedBox));
static_assert(offsetof(OrientedBoxItem, Colour) == offsetof(OrientedBoxItem, Hit) + sizeof(bool));
static_assert(alignof(OrientedBoxItem) == alignof(Col3D::OrientedBox));

// The scene, in index order.
extern std::vector<OrientedBoxItem> Shapes;

// Whether the two items' boxes overlap.
bool ItemsCollide(const OrientedBoxItem& a, const OrientedBoxItem& b);

// Fills the scene with count random boxes at height 3, turned about the z axis.
void CreateShapes(int32_t count);
// Flags every item whose box overlaps another; nothing moves.
void UpdateShapes();
// Draws every box, flagged ones red.
void DrawShapes();
// Empties the scene.
void FreeShapes();

// The program, as its entry hands it to the host.
inline constexpr Host::Program Program = {
    .Name = "crateclash",
    .Title = "Crateclash",
    .Form = Host::Form::Spatial,
    .SpatialCount = 30,
    .Scene = {CreateShapes, UpdateShapes, DrawShapes, FreeShapes},
};

} // namespace Crateclash
