// Per frame: each scene's UpdateShapes at the programs' counts and at 100 to 1600 items, with
// the exponent of the growth fitted, and the allocations counted. The scenes run on the fake
// host: a seeded generator, a clock and a cursor set here.
#include "bench/CountingNew.h"
#include "bench/Report.h"
#include "demos/crateclash/Crateclash.h"
#include "demos/gridclash/Gridclash.h"
#include "demos/orbclash/Orbclash.h"
#include "demos/ringclash/Ringclash.h"
#include "demos/tiltclash/Tiltclash.h"
#include "tests/support/FakeHost.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr uint64_t Seed = 20240603;
constexpr int SettleFrames = 600; // the balls need about 560 frames to fall to the floor
constexpr int ScaledCounts[] = {100, 200, 400, 800, 1600};
constexpr double FrameBudgetMs = 0.33; // 2 % of a frame at 60 Hz

struct Scene {
    const char* Name;
    int32_t Count; // as the program runs it
    void (*CreateShapes)(int32_t);
    void (*UpdateShapes)();
    void (*FreeShapes)();
    bool FollowsCursor;
    int SettleFrames;
    bool OrderedPairs; // every ordered pair tested, or each unordered pair once
};

const Scene Scenes[] = {
    {"Gridclash", 99, Gridclash::CreateShapes, Gridclash::UpdateShapes, Gridclash::FreeShapes, true,
     0, true},
    {"Ringclash", 99, Ringclash::CreateShapes, Ringclash::UpdateShapes, Ringclash::FreeShapes, true,
     0, true},
    {"Tiltclash", 99, Tiltclash::CreateShapes, Tiltclash::UpdateShapes, Tiltclash::FreeShapes, true,
     0, true},
    {"Orbclash", 70, Orbclash::CreateShapes, Orbclash::UpdateShapes, Orbclash::FreeShapes, false,
     SettleFrames, false},
    {"Crateclash", 30, Crateclash::CreateShapes, Crateclash::UpdateShapes, Crateclash::FreeShapes,
     false, 0, true},
};

std::string Name(const Scene& scene, int32_t count) {
    return "frame/" + std::string(scene.Name) + "/" + std::to_string(count);
}

// One frame after another, the cursor sweeping the window and the clock running at 60 Hz, as a
// user would see it; the allocations of the timed frames counted.
void RunFrames(benchmark::State& state, const Scene& scene, int32_t count) {
    FakeHost::Reset(Seed);
    scene.CreateShapes(count);
    for (int frame = 0; frame < scene.SettleFrames; ++frame) {
        scene.UpdateShapes();
    }
    int32_t frame = 0;
    const int64_t before = CountingNew::Allocations();
    for (auto _ : state) {
        if (scene.FollowsCursor) {
            ++frame;
            Host::MousePos = {(frame * 7) % 640, (frame * 3) % 480};
            FakeHost::SetElapsedMs(frame * 16);
        }
        scene.UpdateShapes();
    }
    state.counters["allocations"] = static_cast<double>(CountingNew::Allocations() - before) /
                                    static_cast<double>(state.iterations());
    Report::CountItems(state, 1);
    scene.FreeShapes();
}

void Register() {
    for (const Scene& scene : Scenes) {
        benchmark::RegisterBenchmark(
            Name(scene, scene.Count).c_str(),
            [&scene](benchmark::State& state) { RunFrames(state, scene, scene.Count); })
            ->Unit(benchmark::kMicrosecond);
    }
    for (const Scene& scene : Scenes) {
        for (const int32_t count : ScaledCounts) {
            benchmark::RegisterBenchmark(Name(scene, count).c_str(), [&scene, count](
                                                                         benchmark::State& state) {
                RunFrames(state, scene, count);
            })->Unit(benchmark::kMicrosecond);
        }
    }
}

double Ms(const Scene& scene, int32_t count) {
    return Report::NsPerItem(Name(scene, count)) / 1e6;
}

// The slope of the least-squares line through (log n, log time).
double FittedExponent(const Scene& scene) {
    double sx = 0;
    double sy = 0;
    double sxx = 0;
    double sxy = 0;
    const double n = std::size(ScaledCounts);
    for (const int32_t count : ScaledCounts) {
        const double x = std::log(count);
        const double y = std::log(Ms(scene, count));
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

void PrintTables() {
    std::printf("\n### Per frame: UpdateShapes at the programs' counts\n\n");
    std::printf("| scene | items | pairs tested | ms per frame | share of a 60 Hz frame | "
                "under 0.33 ms | allocations per frame |\n");
    std::printf("|---|---:|---:|---:|---:|---|---:|\n");
    for (const Scene& scene : Scenes) {
        const double ms = Ms(scene, scene.Count);
        const int64_t ordered = int64_t{scene.Count} * (scene.Count - 1);
        const int64_t pairs = scene.OrderedPairs ? ordered : ordered / 2;
        std::printf(
            "| %s | %d | %lld | %s | %s %% | %s | %s |\n", scene.Name, scene.Count,
            static_cast<long long>(pairs), Report::Figure(ms, 4).c_str(),
            Report::Figure(ms / (1000.0 / 60) * 100, 2).c_str(), ms < FrameBudgetMs ? "yes" : "no",
            Report::Figure(Report::Counter(Name(scene, scene.Count), "allocations"), 0).c_str());
    }
    std::printf("\n### Per frame: scaling with the number of items\n\n");
    std::printf("| scene |");
    for (const int32_t count : ScaledCounts) {
        std::printf(" n = %d (ms) |", count);
    }
    std::printf(" fitted exponent |\n|---|");
    for (size_t k = 0; k <= std::size(ScaledCounts); ++k) {
        std::printf("---:|");
    }
    std::printf("\n");
    for (const Scene& scene : Scenes) {
        std::printf("| %s |", scene.Name);
        for (const int32_t count : ScaledCounts) {
            std::printf(" %s |", Report::Figure(Ms(scene, count), 3).c_str());
        }
        std::printf(" %s |\n", Report::Figure(FittedExponent(scene), 2).c_str());
    }
    std::printf("\nOrbclash is timed after %d frames, with the balls at rest on the floor.\n",
                SettleFrames);
}

} // namespace

int main(int argc, char** argv) {
    return Report::RunAndPrint(argc, argv, Register, PrintTables);
}
