// The demo host: what a scene and a program's entry see of it.
//
// A scene reads MousePos, ElapsedMs, Quadric and the random generator; the host calls a scene
// only through the four operations of its Scene.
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

// Runs a planar program (orthographic pixels, 50 to 99 shapes) until Escape; the exit code.
int RunPlanar(const char* title, const Scene& scene);
// Runs a spatial program (depth test, turning camera, floor) with count shapes; the exit code.
int RunSpatial(const char* title, int32_t count, const Scene& scene);

} // namespace Host
