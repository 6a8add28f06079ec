// Program start-up and the frame loop, shared by every platform layer.
#include "host/Host.h"
#include "host/Platform.h"
#include "host/Still.h"

#ifdef _WIN32
#include <windows.h>
#endif
#include <GL/gl.h>
#include <GL/glu.h>

#include <chrono>
#include <cstdio>

namespace Host {

namespace {

constexpr int32_t WindowWidth = 640;
constexpr int32_t WindowHeight = 480;
constexpr int EscapeKey = 27;

bool InitQuadric() {
    Quadric = gluNewQuadric();
    if (Quadric == nullptr) {
        return false;
    }
    gluQuadricDrawStyle(Quadric, GLU_FILL);
    gluQuadricNormals(Quadric, GLU_SMOOTH);
    gluQuadricTexture(Quadric, GL_TRUE);
    gluQuadricOrientation(Quadric, GLU_OUTSIDE);
    return true;
}

// The eye 8 units from the origin, looking down at 30 degrees, circling the vertical axis with
// the clock; then the white 20 by 20 floor in the plane y = 0.
void DrawCameraAndFloor() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90.0, 4.0 / 3.0, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0, 0, -8);
    glRotatef(30, 1, 0, 0);
    // Not reduced to one turn first: the angle coarsens as the counter grows, as intended.
    glRotatef(static_cast<float>(ElapsedMs() * 0.01), 0, 1, 0);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glVertex3f(-10, 0, -10);
    glVertex3f(10, 0, -10);
    glVertex3f(10, 0, 10);
    glVertex3f(-10, 0, 10);
    glEnd();
}

// What the frames need of start-up: the form, the scene and the buffers to clear. The scene is
// a copy: in a browser the frames run after the caller's stack is gone.
Form RunningForm = Form::Planar;
Scene RunningScene = {};
GLbitfield ClearBits = GL_COLOR_BUFFER_BIT;

// Start-up: the generator, the window, the drawing state and the shapes; false on failure.
bool Start(const Program& program) {
    const char* title = program.Title;
    const Form form = program.Form;
    if constexpr (Still::Enabled) {
        SeedRandom(StartSeed(Still::Seed));
    } else {
        SeedRandom(StartSeed(static_cast<uint64_t>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count())));
    }
    if (!InitWindow(WindowWidth, WindowHeight, title)) {
        std::fprintf(stderr, "%s: cannot open the window: %s\n", title, WindowError());
        return false;
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 640.0, 480.0, 0.0, 0.1, 100.0);
    glEnable(GL_BLEND);
    if (form == Form::Spatial) {
        glEnable(GL_DEPTH_TEST);
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (form == Form::Spatial && !InitQuadric()) {
        std::fprintf(stderr, "%s: cannot create the quadric\n", title);
        return false;
    }
    // In the planar programs this is the first draw after seeding.
    program.Scene.CreateShapes(form == Form::Planar ? 50 + RandomInt(50) : program.SpatialCount);
    RunningForm = form;
    RunningScene = program.Scene;
    ClearBits =
        form == Form::Spatial ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT;
    return true;
}

// The scene's part of a frame: the cursor, then the update.
void UpdateScene() {
    UpdateMousePos();
    if constexpr (Still::Enabled) {
        MousePos = Still::Cursor;
        static int32_t framesRun = 0;
        if (framesRun < Still::UpdatedFrames) {
            ++framesRun;
            RunningScene.UpdateShapes();
        }
    } else {
        RunningScene.UpdateShapes();
    }
}

// Escape, then one frame; false when the program is to end instead.
bool Frame() {
    if (KeyDown[EscapeKey]) {
        return false;
    }
    if (!PumpMessage()) {
        return false; // the system closed the window: end as on Escape
    }
    UpdateScene();
    glClear(ClearBits);
    if (RunningForm == Form::Spatial) {
        DrawCameraAndFloor();
    }
    RunningScene.DrawShapes();
    SwapWindowBuffers();
    return true;
}

// The end: the scene lets its shapes go; the exit code.
int End() {
    RunningScene.FreeShapes();
    return 0;
}

} // namespace

int Run(const Program& program) {
    if (!Start(program)) {
        return 1;
    }
    return RunFrames(Frame, UpdateScene, End);
}

} // namespace Host
