// The five programs as this build makes them, run directly: on a bare desktop, and inside the
// frame of a window manager.
#include "tests/e2e/BuiltPrograms.h"
#include "tests/e2e/ProgramCase.h"

#include <thread>

namespace E2E {

namespace {

constexpr Rect WindowRect = {0, 0, 640, 480};

// The programs that this build has, with their paths.
std::vector<ProgramCase> Built(std::vector<ProgramCase> programs) {
    std::erase_if(programs,
                  [](const ProgramCase& c) { return !BuiltPrograms.contains(c.Executable); });
    for (ProgramCase& program : programs) {
        program.Executable = BuiltPrograms.at(program.Executable);
    }
    return programs;
}

// The window's outer rectangle once it has stopped changing, or after timeout.
Rect SettledOuterRect(const Desktop& screen, WindowId window, Milliseconds timeout = 2s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    Rect rect = screen.OuterRect(window);
    while (!(rect == WindowRect) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(20ms);
        rect = screen.OuterRect(window);
    }
    return rect;
}

} // namespace

E2E_INSTANTIATE_PROGRAM_CASES(Native, Built(FivePrograms()));

// On a desktop whose window manager draws a caption and a frame round the window.
class FramedProgramTest : public ProgramTest {
  protected:
    void SetUp() override { Screen.StartWindowManager(); }
};

TEST_P(FramedProgramTest, FitsTheFrameInto640By480AtTheTopLeftCorner) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(SettledOuterRect(Screen, Window), WindowRect);
    const Rect client = Screen.ClientRect(Window);
    EXPECT_GT(client.Y, 0) << "no caption";
    EXPECT_LT(client.Width, WindowRect.Width);
    EXPECT_LT(client.Height, WindowRect.Height);
    ExpectEscapeEnds();
}

INSTANTIATE_TEST_SUITE_P(Native, FramedProgramTest, testing::ValuesIn(Built(FivePrograms())),
                         CaseName);

} // namespace E2E
