// The OpenGL 1.1 and GLU calls that the host and the scenes make, drawn through WebGL 1. The
// calls that WebGL has as they are (viewport, enable, blend function, clear) go to it once the
// triangles given before them are drawn.
#pragma once

#include <array>
#include <string>

namespace Host::Web {

// Compiles the one shader and makes the vertex buffer, in the current WebGL context; false when
// the context refuses, with why in one line, a compiler's or linker's log included.
bool InitFixedFunction(std::string& why);

// The matrix the next primitive is drawn under, projection times model-view in single precision
// as the shader gets it, column-major. After a spatial frame it is the frame's camera: what the
// layer over the page projects with.
std::array<float, 16> DrawingMatrix();

// Draws what still waits at the end of a frame, before the browser shows it.
void FinishFrame();

} // namespace Host::Web
