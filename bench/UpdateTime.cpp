// Each scene's UpdateShapes per frame, timed with the standard clock alone: for builds that have
// no Google Benchmark, WebAssembly under Node.js above all, and natively beside them, so that
// the two are timed alike. The scenes run on the fake host, at the programs' counts, the cursor
// sweeping the window and the clock running at 60 Hz as in clash_frame_bench.
//   clash_update_time [LABEL]   prints one table row per scene, LABEL naming the column
#include "tests/support/FakeHost.h"
#include "tests/support/ProgramScenes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr uint64_t Seed = 20240603;
constexpr int SettleFrames = 600; // the balls need about 560 frames to fall to the floor
constexpr int FramesPerRun = 1000;
constexpr int Runs = 15; // odd, so that one run is the median

int32_t Frame = 0;

void NextFrame(const Host::Scene& scene) {
    ++Frame;
    Host::MousePos = {(Frame * 7) % 640, (Frame * 3) % 480};
    FakeHost::SetElapsedMs(Frame * 16);
    scene.UpdateShapes();
}

// The mean time of one UpdateShapes in the median run, in microseconds: a run slowed by other
// work on the machine, or one that happened to be quick, moves it less than the fastest run.
double MicrosecondsPerUpdate(const Host::Program& program) {
    FakeHost::Reset(Seed);
    Frame = 0;
    program.Scene.CreateShapes(ProgramScenes::MostShapes(program));
    for (int frame = 0; frame < SettleFrames; ++frame) {
        NextFrame(program.Scene);
    }
    std::vector<double> runs;
    for (int run = 0; run < Runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < FramesPerRun; ++frame) {
            NextFrame(program.Scene);
        }
        const std::chrono::duration<double, std::micro> elapsed =
            std::chrono::steady_clock::now() - start;
        runs.push_back(elapsed.count() / FramesPerRun);
    }
    program.Scene.FreeShapes();
    const auto middle = runs.begin() + Runs / 2;
    std::nth_element(runs.begin(), middle, runs.end());
    return *middle;
}

} // namespace

int main(int argc, char** argv) {
    const char* label = argc > 1 ? argv[1] : "this build";
    std::printf("| scene | items | UpdateShapes, %s (us) |\n|---|---:|---:|\n", label);
    for (const Host::Program& program : ProgramTable::All) {
        std::printf("| %s | %d | %.2f |\n", program.Title, ProgramScenes::MostShapes(program),
                    MicrosecondsPerUpdate(program));
    }
    return 0;
}
