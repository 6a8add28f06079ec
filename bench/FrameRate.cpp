// The whole frame of one program (update, clear, camera, draw, swap) on the real host and its
// window, for a fixed number of frames after a warm-up, then Escape. The scene is the program's
// own, wrapped to time it, to count the allocations of DrawShapes and to stop.
//   clash_frame_rate <program> [frames]   prints one row of the frame-rate table
#include "bench/CountingNew.h"
#include "host/Host.h"
#include "host/Platform.h"
#include "tests/support/ProgramScenes.h"

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WarmUpFrames = 600; // the falling balls are at rest by then
constexpr int EscapeKey = 27;

// What the wrapped scene measures; one program per process.
const Host::Program* Running = nullptr;
int TimedFrames = 0;
int Frame = 0;
Clock::time_point Start;
Clock::time_point End;
Clock::duration Updating{};
Clock::duration Drawing{};
int64_t DrawAllocations = 0;
std::string Renderer;

bool Timed() {
    return Frame > WarmUpFrames && Frame <= WarmUpFrames + TimedFrames;
}

void Create(int32_t /*count*/) {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Renderer = renderer != nullptr ? renderer : "unknown";
    Running->Scene.CreateShapes(ProgramScenes::MostShapes(*Running));
}

void Update() {
    ++Frame;
    if (Frame == WarmUpFrames + 1) {
        Start = Clock::now();
    }
    if (Frame == WarmUpFrames + TimedFrames + 1) {
        End = Clock::now();
        Host::SetKeyDown(EscapeKey, true); // this frame is the last
    }
    const Clock::time_point before = Clock::now();
    Running->Scene.UpdateShapes();
    if (Timed()) {
        Updating += Clock::now() - before;
    }
}

void Draw() {
    const Clock::time_point before = Clock::now();
    const int64_t allocations = CountingNew::Allocations();
    Running->Scene.DrawShapes();
    if (Timed()) {
        DrawAllocations += CountingNew::Allocations() - allocations;
        Drawing += Clock::now() - before;
    }
}

void Free() {
    Running->Scene.FreeShapes();
}

double Ms(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

} // namespace

int main(int argc, char** argv) {
    for (const Host::Program& program : ProgramTable::All) {
        if (argc >= 2 && program.Name == std::string(argv[1])) {
            Running = &program;
        }
    }
    if (Running == nullptr) {
        std::fprintf(stderr, "usage: clash_frame_rate PROGRAM [frames], PROGRAM one of:");
        for (const Host::Program& program : ProgramTable::All) {
            std::fprintf(stderr, " %s", program.Name);
        }
        std::fprintf(stderr, "\n");
        return 2;
    }
    TimedFrames = argc >= 3 ? std::atoi(argv[2]) : 1000;
    Host::Program wrapped = *Running;
    wrapped.Scene = {Create, Update, Draw, Free};
    const int status = Host::Run(wrapped);
    if (status != 0 || Frame <= WarmUpFrames + TimedFrames) {
        std::fprintf(stderr, "%s: ended after %d frames\n", Running->Name, Frame);
        return 1;
    }
    const double total = Ms(End - Start);
    std::printf("| %s | %d | %d | %.0f | %.3f | %.4f | %.4f | %lld | %s |\n", Running->Name,
                ProgramScenes::MostShapes(*Running), TimedFrames, TimedFrames / (total / 1000),
                total / TimedFrames, Ms(Updating) / TimedFrames, Ms(Drawing) / TimedFrames,
                static_cast<long long>(DrawAllocations), Renderer.c_str());
    return 0;
}
