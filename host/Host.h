// The demo host: what a scene and a program's entry see of it.
//
// A scene reads MousePos, ElapsedMs, Quadric and the random generator; the host calls a scene
// only through the four operations of its Scene, which a Program names.
#pragma once

#include <cstdint>

struct GLUquadric;

namespace Host {

// A point in pixels: x to the right, y downwards.
struct Point {
    int32_t X;
    int32_t Y;
};

// The cursor at the last UpdateMousePos, from the window's outer top-left corner; unclamped.
extern Point MousePos;
// The shared quadric of the spatial programs; null in the planar ones.
extern GLUquadric* Quadric;

// Whole milliseconds since the origin of the system's counter, low 32 bits.
int32_t ElapsedMs();
// A uniform random integer in [0, n), from the program's one generator.
int32_t RandomInt(int32_t n);
// A uniform random real in [0, 1), from the program's one generator.
double RandomReal();

// The four operations through which the host drives a scene.
struct Scene {
    void (*CreateShapes)(int32_t count);
    void (*UpdateShapes)();
    void (*DrawShapes)();
    void (*FreeShapes)();
};

// Whether a program draws in the plane (orthographic pixels) or in space (depth test, turning
// camera, floor).
enum class Form { Planar, Spatial };

// A program, as its scene describes it beside the scene's operations and its entry hands it to
// Run; demos/programs.cmake holds the same name and title in the program's row.
struct Program {
    const char* Name;  // the executable's name and its folder under demos/
    const char* Title; // the window's title
    Host::Form Form;
    int32_t SpatialCount; // the shapes a spatial program asks for; 0 in a planar one (50 to 99)
    Host::Scene Scene;
};

// Runs the program until Escape; the exit code.
int Run(const Program& program);

} // namespace Host
