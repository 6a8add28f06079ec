// Orbclash: balls fall from a column high above the floor, land on it and push each other
// apart where they overlap. Nothing is highlighted; every ball keeps its colour.
#pragma once

#include "Col3D/Col3D.h"
#include "DMath/DMath.h"
#include "host/Host.h"

#include <cstddef>
#include <cstdint>
#include <span>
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

// Moves the ball down a step, and back up onto the floor if it went below it.
void FallToFloor(Col3D::Sphere& ball);
// Pushes two overlapping balls apart along their line of centres, each by half the overlap.
void Separate(Col3D::Sphere& first, Col3D::Sphere& second);

// One step of every ball in index order: fall, floor, then the push apart from every later
// ball it overlaps. pushed(i, j) hears of each pair as the test found it, just before the push.
// (The browser's page runs it again on a copy of a frame's balls to see which pairs it pushed.)
template <typename Pushed> void StepBalls(std::span<SphereItem> balls, Pushed pushed) {
    for (std::size_t i = 0; i < balls.size(); ++i) {
        FallToFloor(balls[i].Shape);
        for (std::size_t j = i + 1; j < balls.size(); ++j) {
            if (ItemsCollide(balls[i], balls[j])) {
                pushed(i, j);
                Separate(balls[i].Shape, balls[j].Shape);
            }
        }
    }
}

// Fills the scene with count random balls in a column above the floor.
void CreateShapes(int32_t count);
// StepBalls of Shapes.
void UpdateShapes();
// Draws every ball in its colour with the host's quadric.
void DrawShapes();
// Empties the scene.
void FreeShapes();

// The program, as its entry hands it to the host.
inline constexpr Host::Program Program = {
    .Name = "orbclash",
    .Title = "Orbclash",
    .Form = Host::Form::Spatial,
    .SpatialCount = 70,
    .Scene = {CreateShapes, UpdateShapes, DrawShapes, FreeShapes},
};

} // namespace Orbclash
