// The end-to-end checks of the programs: one row of a table for each way of running a program,
// the same checks for every row. A case file (NativeCases.cpp, or one for another launcher)
// builds its table and hands it to E2E_INSTANTIATE_PROGRAM_CASES.
#pragma once

#include "host/Host.h"
#include "tests/e2e/Desktop.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace E2E {

// An offset in pixels, x to the right, y downwards.
struct Offset {
    int X;
    int Y;
};

struct ProgramCase {
    std::string Title;      // the window's title, and the start of the no-window message
    std::string Executable; // the program's path
    Host::Form Form;
    // Colours the scene draws besides the index colours and, in space, the white floor.
    std::vector<Rgb> HitColours;
    // Planar scenes: a pixel that the cursor shape always covers, from the pointer, and how
    // far (in pixels, along x or y) from that pixel the shape can reach.
    Offset CursorProbe = {0, 0};
    int CursorReach = 0;
    std::vector<std::string> Launcher = {}; // command prefix, such as {"wine"}; empty when native
    Environment Extra = {};                 // variables over the desktop's, such as WINEDEBUG
    std::string WindowClass = "OpenGL";
    // Where the scene shows on the screen: the whole window, or less the caption and frame
    // where the window system draws them inside the outer rectangle (Wine does).
    Rect SceneArea = {0, 0, 640, 480};
    // Whether the test gives the window the keyboard focus, as a click would: Wine's windows
    // wait for a window manager to give it, and the test desktops have none.
    bool FocusByHand = false;
    // Whether the program runs on the SDL host, natively or emulated, so that the checks of its
    // own X connection apply: a Windows program reaches X through Wine's driver.
    bool OnSdlHost = true;
    // How many times the native time the program may take to start, draw and end: an emulated
    // processor runs it, and its GL driver, slower.
    int TimeScale = 1;
};

// Every program as the checks know them, in the order of the programs' table, each with its
// target's name as Executable.
const std::vector<ProgramCase>& EveryProgram();

// The name of a case in the test names: its title, then its launcher.
std::string CaseName(const testing::TestParamInfo<ProgramCase>& info);
// The rows of cases of the given form.
std::vector<ProgramCase> OfForm(Host::Form form, const std::vector<ProgramCase>& cases);
// How a case appears in test listings: its title, and its launcher when it has one.
void PrintTo(const ProgramCase& program, std::ostream* out);
// The command that starts the program: its launcher, then its executable.
std::vector<std::string> CommandOf(const ProgramCase& program);
// Whether text is the one line a program prints when it cannot open its window.
bool IsNoWindowLine(const std::string& text, const std::string& title);
// The environment for a start with no display at all: the case's own variables over the clean
// environment.
Environment WithoutDisplay(const ProgramCase& program);

// A native program's time for a step, in the program's time.
Milliseconds Scaled(const ProgramCase& program, Milliseconds native);

// Every test starts its own desktop; the program is started on it by Start.
class ProgramTest : public testing::TestWithParam<ProgramCase> {
  protected:
    // Starts the program and waits until its window is visible and has the keyboard focus.
    void Start();
    // Presses Escape and expects the program to end within a second (scaled), with 0 and silent.
    void ExpectEscapeEnds();
    // Expects the program to end within a second (scaled) of pressed, with 0 and silent.
    void ExpectEndsWithinASecondOf(std::chrono::steady_clock::time_point pressed);
    // Kills a program still running, and saves the last screenshot of a failed test.
    void TearDown() override;
    // Expects the cursor shape under the pointer, moved twice through empty parts of the scene
    // shown in area, where the scene point of the pointer is drawn shift away from it.
    void ExpectCursorShapeFollowsPointer(const Rect& area, Offset shift);
    // A screenshot, kept for a failure report.
    Screenshot Shoot();
    // Orbclash's balls fall a step a frame from high above the camera's view: under a
    // sanitizer on a small machine, the first of them shows several seconds after the start.
    static constexpr Milliseconds FirstShapesTimeout = 15s;
    // A native program's time for a step, in this program's time.
    static Milliseconds Scaled(Milliseconds native) { return E2E::Scaled(GetParam(), native); }
    template <class Accept> Screenshot ShootUntil(Accept accept, Milliseconds timeout = 3s) {
        return Keep(Screen.WaitForScreen(accept, Scaled(timeout)));
    }

    Desktop Screen;
    std::optional<Process> Program;
    WindowId Window = 0;

  private:
    Screenshot Keep(Screenshot shot);
    Screenshot Last;
};

class PlanarProgramTest : public ProgramTest {};
class SpatialProgramTest : public ProgramTest {};

// Planar programs on a desktop whose window manager (Openbox) frames the window.
class FramedProgramTest : public ProgramTest {
  protected:
    void SetUp() override;
};

// Programs under IceWM, a window manager that honours the Motif hints' functions.
class IceWmProgramTest : public ProgramTest {
  protected:
    void SetUp() override;
};

} // namespace E2E

// Instantiates every check for the rows of cases (a std::vector<E2E::ProgramCase>) under the
// given prefix: the common ones for every row, the planar and spatial ones for their rows.
#define E2E_INSTANTIATE_PROGRAM_CASES(prefix, cases)                                               \
    INSTANTIATE_TEST_SUITE_P(prefix, ProgramTest, testing::ValuesIn(cases), E2E::CaseName);        \
    INSTANTIATE_TEST_SUITE_P(prefix, PlanarProgramTest,                                            \
                             testing::ValuesIn(E2E::OfForm(Host::Form::Planar, cases)),            \
                             E2E::CaseName);                                                       \
    INSTANTIATE_TEST_SUITE_P(prefix, SpatialProgramTest,                                           \
                             testing::ValuesIn(E2E::OfForm(Host::Form::Spatial, cases)),           \
                             E2E::CaseName)
