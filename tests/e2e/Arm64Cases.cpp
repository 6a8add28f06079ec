// The programs of an arm64 cross build, run under QEMU's user-mode emulator by the same
// desktop checks, and its still programs against this machine's: every pixel the same. The
// folders come from CLASH_ARM64_BUILD, CLASH_ARM64_STILL_BUILD and CLASH_STILL_BUILD; without
// them there are no cases.
#include "tests/e2e/ProgramCase.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace E2E {

namespace {

// Under QEMU a program took about 1 s to open its window and 1.5 to 1.8 s to draw its first
// frame (natively 0.5 s), and draws far fewer frames a second: five times the native time, for
// two busy cores.
constexpr int EmulatedTimeScale = 5;

// The programs of a build's folder, as the cases of a launcher and time scale.
std::vector<ProgramCase> ProgramsOf(const std::string& build,
                                    const std::vector<std::string>& launcher, int timeScale) {
    if (build.empty()) {
        return {};
    }
    std::vector<ProgramCase> programs = EveryProgram();
    for (ProgramCase& program : programs) {
        program.Executable = build + "/demos/" + program.Executable;
        program.Launcher = launcher;
        program.TimeScale = timeScale;
    }
    return programs;
}

std::vector<ProgramCase> Emulated(const std::string& build) {
    return ProgramsOf(build, {"qemu-aarch64-static"}, EmulatedTimeScale);
}

} // namespace

E2E_INSTANTIATE_PROGRAM_CASES(Arm64, Emulated(CLASH_ARM64_BUILD));

namespace {

// A program's still and the same still of another build.
struct StillPair {
    ProgramCase Native;
    ProgramCase Emulated;
};

void PrintTo(const StillPair& pair, std::ostream* out) {
    *out << pair.Native.Title;
}

std::vector<StillPair> StillPairs(const std::string& nativeBuild, const std::string& arm64Build) {
    const std::vector<ProgramCase> native = ProgramsOf(nativeBuild, {}, 1);
    const std::vector<ProgramCase> emulated = Emulated(arm64Build);
    std::vector<StillPair> pairs;
    for (size_t i = 0; i < native.size() && i < emulated.size(); ++i) {
        pairs.push_back({native[i], emulated[i]});
    }
    return pairs;
}

bool ShowsShapes(const Screenshot& shot) {
    return std::any_of(shot.Pixels.begin(), shot.Pixels.end(),
                       [](Rgb pixel) { return !(pixel == Black) && !(pixel == White); });
}

// The screen of a still program on a desktop of its own, once its shapes show and nothing has
// changed for two seconds (scaled); the still build stops its scene after its first frames.
Screenshot StillOf(const ProgramCase& program) {
    const Desktop screen;
    Process run = screen.Launch(program.Launcher, program.Executable);
    if (!screen.WaitForWindow(program.Title, Scaled(program, 5s))) {
        throw std::runtime_error(program.Title + " opened no window: " + run.Stderr());
    }
    const Milliseconds quiet = Scaled(program, 2s);
    // Emulated on two busy cores, Orbclash's still took 155 s to run its frames; the test's own
    // time limit (ten minutes) leaves room for this one.
    const auto end = std::chrono::steady_clock::now() + Scaled(program, 100s);
    Screenshot shot = screen.TakeScreenshot();
    auto unchangedSince = std::chrono::steady_clock::now();
    while (!(ShowsShapes(shot) && std::chrono::steady_clock::now() - unchangedSince >= quiet)) {
        if (std::chrono::steady_clock::now() > end) {
            throw std::runtime_error(program.Title + " did not come to rest");
        }
        std::this_thread::sleep_for(400ms);
        Screenshot next = screen.TakeScreenshot();
        if (next.Pixels != shot.Pixels) {
            unchangedSince = std::chrono::steady_clock::now();
            shot = std::move(next);
        }
    }
    return shot;
}

} // namespace

// QEMU's arm64 runs the arm64 build of Mesa's software renderer: the stills must come out pixel
// for pixel as this machine's do.
class Arm64StillTest : public testing::TestWithParam<StillPair> {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Arm64StillTest);

TEST_P(Arm64StillTest, DrawsEveryPixelAsTheNativeStillDoes) {
    // Side by side: the native one comes to rest while the emulated one still falls.
    std::future<Screenshot> native = std::async(std::launch::async, StillOf, GetParam().Native);
    const Screenshot emulated = StillOf(GetParam().Emulated);
    const Screenshot expected = native.get();
    ASSERT_EQ(emulated.Pixels.size(), expected.Pixels.size());
    size_t differ = 0;
    for (size_t i = 0; i < expected.Pixels.size(); ++i) {
        differ += expected.Pixels[i] == emulated.Pixels[i] ? 0 : 1;
    }
    if (differ > 0) {
        expected.SavePng("Arm64Still-" + GetParam().Native.Title + "-native.png");
        emulated.SavePng("Arm64Still-" + GetParam().Native.Title + "-arm64.png");
    }
    EXPECT_EQ(differ, 0u) << "pixels differ; the stills are in Arm64Still-"
                          << GetParam().Native.Title << "-native.png and -arm64.png";
}

INSTANTIATE_TEST_SUITE_P(Arm64, Arm64StillTest,
                         testing::ValuesIn(StillPairs(CLASH_STILL_BUILD, CLASH_ARM64_STILL_BUILD)),
                         [](const testing::TestParamInfo<StillPair>& info) {
                             return info.param.Native.Title;
                         });

} // namespace E2E
