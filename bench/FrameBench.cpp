// Per frame: each scene's UpdateShapes at the programs' counts and at 100 to 1600 items, with
// the exponent of the growth fitted, and the allocations counted. The scenes run on the fake
// host: a seeded generator, a clock and a cursor set here.
#include "bench/CountingNew.h"
#include "bench/Report.h"
#include "demos/orbclash/Orbclash.h"
#include "tests/support/FakeHost.h"
#include "tests/support/ProgramScenes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr uint64_t Seed = 20240603;
constexpr int SettleFrames = 600; // the balls need about 560 frames to fall to the floor
constexpr int ScaledCounts[] = {100, 200, 400, 800, 1600};
constexpr double FrameBudgetMs = 0.33; // 2 % of a frame at 60 Hz

// Orbclash's balls fall in their first frames, so it is timed once they rest; and its pass visits
// each unordered pair once, where the others test every ordered pair.
bool Falls(const Host::Program& scene) {
    return std::string_view(scene.Name) == Orbclash::Program.Name;
}

std::string Name(const Host::Program& scene, int32_t count) {
    return "frame/" + std::string(scene.Title) + "/" + std::to_string(count);
}

// One frame after another, the cursor sweeping the window and the clock running at 60 Hz, as a
// user would see it; the allocations of the timed frames counted.
void RunFrames(benchmark::State& state, const Host::Program& scene, int32_t count) {
    FakeHost::Reset(Seed);
    scene.Scene.CreateShapes(count);
    for (int frame = 0; Falls(scene) && frame < SettleFrames; ++frame) {
        scene.Scene.UpdateShapes();
    }
    int32_t frame = 0;
    const int64_t before = CountingNew::Allocations();
    for (auto _ : state) {
        if (scene.Form == Host::Form::Planar) {
            ++frame;
            Host::MousePos = {(frame * 7) % 640, (frame * 3) % 480};
            FakeHost::SetElapsedMs(frame * 16);
        }
        scene.Scene.UpdateShapes();
    }
    state.counters["allocations"] = static_cast<double>(CountingNew::Allocations() - before) /
                                    static_cast<double>(state.iterations());
    Report::CountItems(state, 1);
    scene.Scene.FreeShapes();
}

void Register() {
    for (const Host::Program& scene : ProgramTable::All) {
        const int32_t count = ProgramScenes::MostShapes(scene);
        benchmark::RegisterBenchmark(Name(scene, count).c_str(), [&scene,
                                                                  count](benchmark::State& state) {
            RunFrames(state, scene, count);
        })->Unit(benchmark::kMicrosecond);
    }
    for (const Host::Program& scene : ProgramTable::All) {
        for (const int32_t count : ScaledCounts) {
            benchmark::RegisterBenchmark(Name(scene, count).c_str(), [&scene, count](
                                                                         benchmark::State& state) {
                RunFrames(state, scene, count);
            })->Unit(benchmark::kMicrosecond);
        }
    }
}

double Ms(const Host::Program& scene, int32_t count) {
    return Report::NsPerItem(Name(scene, count)) / 1e6;
}

// The slope of the least-squares line through (log n, log time).
double FittedExponent(const Host::Program& scene) {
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
    for (const Host::Program& scene : ProgramTable::All) {
        const int32_t count = ProgramScenes::MostShapes(scene);
        const double ms = Ms(scene, count);
        const int64_t ordered = int64_t{count} * (count - 1);
        const int64_t pairs = Falls(scene) ? ordered / 2 : ordered;
        std::printf("| %s | %d | %lld | %s | %s %% | %s | %s |\n", scene.Title, count,
                    static_cast<long long>(pairs), Report::Figure(ms, 4).c_str(),
                    Report::Figure(ms / (1000.0 / 60) * 100, 2).c_str(),
                    ms < FrameBudgetMs ? "yes" : "no",
                    Report::Figure(Report::Counter(Name(scene, count), "allocations"), 0).c_str());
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
    for (const Host::Program& scene : ProgramTable::All) {
        std::printf("| %s |", scene.Title);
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
