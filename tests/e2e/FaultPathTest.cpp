// The ways a running program can be hurt from outside: no display at all, an X server that
// refuses it an OpenGL context, its X server killed under it, a storm of input, and Escape let
// go at once. Each program must end clearly, never
// hang, and Escape must still work afterwards.
#include "tests/e2e/ProgramCase.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace E2E {

namespace {

using Clock = std::chrono::steady_clock;

// Keys for the storm, as X names them: letters, digits, the function keys (F10 among them),
// arrows and editing keys, every modifier, Alt on both sides, and keys without a virtual-key
// code. Escape is not among them.
constexpr const char* StormKeys = "a k q z 0 7 F1 F4 F10 F12 Up Left Home Prior space Return Tab "
                                  "BackSpace Delete Insert Shift_L Shift_R Control_L Control_R "
                                  "Alt_L Alt_R Super_L Caps_Lock Num_Lock Menu KP_Enter KP_5 "
                                  "XF86AudioMute";

constexpr int StormEvents = 10000;
// One event in this many is a key press or release, the rest are pointer moves.
constexpr int KeyShare = 50;
// After each key event: slower than the slowest program's frames, so that the key events,
// which the loop takes one a frame, never pile up.
constexpr const char* KeyPause = "sleep 0.03";
constexpr int MostKeysHeld = 4;

// An xdotool script of StormEvents X events: pointer moves over the whole screen, three in four
// of them outside the window, and random keys pressed, held a while and released, all of them
// released at the end.
std::string StormScript(uint32_t seed) {
    std::mt19937 random(seed);
    const auto below = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };
    std::istringstream names(StormKeys);
    const std::vector<std::string> keys{std::istream_iterator<std::string>(names), {}};
    std::string script;
    std::vector<std::string> held;
    for (int events = 0; events < StormEvents; ++events) {
        if (below(KeyShare) != 0) {
            const bool outside = below(4) != 0;
            int x = 0;
            int y = 0;
            do {
                x = below(1024);
                y = below(768);
            } while ((x < 640 && y < 480) == outside);
            script += "mousemove " + std::to_string(x) + " " + std::to_string(y) + "\n";
            continue;
        }
        std::string key = keys[below(static_cast<int>(keys.size()))];
        auto place = std::find(held.begin(), held.end(), key);
        if (place == held.end() && held.size() == MostKeysHeld) {
            place = held.begin() + below(MostKeysHeld);
            key = *place;
        }
        if (place == held.end()) {
            script += "keydown --delay 0 " + key + "\n";
            held.push_back(key);
        } else {
            script += "keyup --delay 0 " + key + "\n";
            held.erase(place);
        }
        script += std::string(KeyPause) + "\n";
    }
    for (const std::string& key : held) {
        script += "keyup --delay 0 " + key + "\n";
    }
    return script;
}

// A file that holds text, removed when this goes.
class TextFile {
  public:
    explicit TextFile(const std::string& text) : Path(TempFile("e2e-storm")) {
        std::ofstream(Path) << text;
    }
    ~TextFile() { std::remove(Path.c_str()); }
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    [[nodiscard]] const std::string& Name() const { return Path; }

  private:
    std::string Path;
};

bool Native(const ProgramCase& program) {
    return program.Launcher.empty();
}

} // namespace

TEST_P(ProgramTest, WithoutADisplayItEndsWithinASecond) {
    const ProgramCase& program = GetParam();
    const std::vector<std::string> command = CommandOf(program);
    const Environment environment = WithoutDisplay(program);
    if (!Native(program)) {
        // The launcher's first start in a session (Wine's server) is not the program's.
        Process(command, environment).WaitExit(10s);
    }
    const auto started = Clock::now();
    Process run(command, environment);
    const std::optional<int> code = run.WaitExit(Scaled(5s));
    ASSERT_TRUE(code) << "still running with no display";
    EXPECT_EQ(*code, 1);
    EXPECT_LE(Clock::now() - started, Scaled(1s));
}

TEST_P(ProgramTest, ARefusedOpenGLContextIsOneLineAndExitOne) {
    if (!GetParam().OnSdlHost) {
        GTEST_SKIP() << "the SDL host's programs only";
    }
    // Xvfb refuses indirect GLX contexts, as X servers reached over ssh -X often do.
    Process run =
        Screen.Launch(GetParam().Launcher, GetParam().Executable, {{"LIBGL_ALWAYS_INDIRECT", "1"}});
    const std::optional<int> code = run.WaitExit(Scaled(5s));
    ASSERT_TRUE(code) << "still running without a context";
    EXPECT_EQ(*code, 1);
    EXPECT_EQ(run.Stdout(), "");
    EXPECT_TRUE(IsNoWindowLine(run.Stderr(), GetParam().Title)) << run.Stderr();
}

TEST_P(ProgramTest, EndsWhenItsXServerIsKilled) {
    if (!GetParam().OnSdlHost) {
        GTEST_SKIP() << "the SDL host's programs only";
    }
    std::optional<Desktop> doomed;
    doomed.emplace();
    Process program = doomed->Launch(GetParam().Launcher, GetParam().Executable);
    ASSERT_TRUE(doomed->WaitForWindow(GetParam().Title, Scaled(5s))) << program.Stderr();
    std::this_thread::sleep_for(Scaled(200ms)); // some frames on the server
    doomed.reset();                             // the server is stopped

    const std::optional<int> code = program.WaitExit(Scaled(5s));
    ASSERT_TRUE(code) << "still running " << Scaled(5s).count()
                      << " ms after its X server went away";
    EXPECT_EQ(*code, 1) << "not the end of a lost display connection:\n" << program.Stderr();
}

TEST_P(ProgramTest, EscapeStillEndsItAfterAnInputStorm) {
    // The storm's key events are taken one a frame: under an emulator Crateclash draws too few
    // frames a second to take them all within the scaled wait.
    if (!Native(GetParam())) {
        GTEST_SKIP() << "native programs only";
    }
    ASSERT_NO_FATAL_FAILURE(Start());
    const TextFile storm(
        StormScript(static_cast<uint32_t>(std::hash<std::string>{}(GetParam().Title))));
    Process xdotool = Screen.Shell("xdotool " + storm.Name());
    const std::optional<int> sent = xdotool.WaitExit(40s);
    ASSERT_TRUE(sent) << "the storm took longer than 40 s";
    ASSERT_EQ(*sent, 0) << xdotool.Stderr();
    ASSERT_TRUE(Program->Running()) << "ended in the storm:\n" << Program->Stderr();
    std::this_thread::sleep_for(1s); // the last key events taken
    ExpectEscapeEnds();
}

TEST_P(ProgramTest, EscapeReleasedAtOnceStillEndsIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Both events in one go, so that the release is queued before the press is taken.
    const auto pressed = Clock::now();
    Screen.Run({"xdotool", "keydown", "--delay", "0", "Escape", "keyup", "--delay", "0", "Escape"});
    ExpectEndsWithinASecondOf(pressed);
}

} // namespace E2E
