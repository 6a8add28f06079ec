// A program that ends by itself after a number of frames, for long runs: the real host and
// the program's own scene, with Escape set after the last frame's update (so the loop ends as
// on Escape). On stdout: the frame rate, and the resident memory at the first frame, after the
// warm-up and at every tenth of the run.
//   frame_limited <program> <frames>
#include "host/Host.h"
#include "host/Platform.h"
#include "tests/support/ProgramScenes.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

const Host::Program* Chosen = nullptr;
long Limit = 0;
long Frame = 0;
long WarmUp = 0;    // the frame after which memory should no longer grow
std::string Memory; // "frame:kB" at frame 1, after the warm-up and at every tenth of the run
std::chrono::steady_clock::time_point Started;

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void UpdateShapes() {
    Chosen->Scene.UpdateShapes();
    ++Frame;
    if (Frame == 1) {
        Started = std::chrono::steady_clock::now();
    }
    if (Frame == 1 || Frame == WarmUp || Frame % (Limit / 10 > 0 ? Limit / 10 : 1) == 0) {
        char entry[48];
        std::snprintf(entry, sizeof entry, " %ld:%ld", Frame, ResidentKb());
        Memory += entry;
    }
    if (Frame == Limit) {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - Started).count();
        std::printf("%s: %ld frames in %.1f s (%.0f a second); resident kB by frame:%s\n",
                    Chosen->Name, Frame, seconds, static_cast<double>(Frame) / seconds,
                    Memory.c_str());
        std::fflush(stdout);
        Host::SetKeyDown(27, true);
    }
}

} // namespace

int main(int argc, char** argv) {
    for (const Host::Program& program : ProgramTable::All) {
        if (argc == 3 && std::strcmp(argv[1], program.Name) == 0) {
            Chosen = &program;
        }
    }
    Limit = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 0;
    if (Chosen == nullptr || Limit < 1) {
        std::fprintf(stderr, "usage: frame_limited <program> <frames>\n");
        return 2;
    }
    // The driver takes its buffers in the first frames; from then on memory should stay put.
    WarmUp = std::min(Limit, std::max(100L, Limit / 100));
    Memory.reserve(1024); // no allocation of ours in the measured frames
    Host::Program limited = *Chosen;
    limited.Scene.UpdateShapes = UpdateShapes;
    return Host::Run(limited);
}
