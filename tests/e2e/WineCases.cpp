// The Windows programs of a cross build, run under Wine by the same desktop checks, and
// where the cursor shape lands inside Wine's frame. The build's folder comes from
// CLASH_WINDOWS_BUILD; without one there are no cases. To check other copies of the programs,
// such as an unpacked release, name their folder in the environment variable
// CLASH_WINE_PROGRAMS and a Wine prefix for them in CLASH_WINE_PREFIX.
#include "tests/e2e/ProgramCase.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace E2E {

namespace {

std::vector<ProgramCase> WinePrograms(const std::string& build) {
    const char* folder = std::getenv("CLASH_WINE_PROGRAMS");
    const char* prefix = std::getenv("CLASH_WINE_PREFIX");
    if (folder == nullptr && build.empty()) {
        return {};
    }
    const std::string programFolder = folder != nullptr ? folder : build + "/demos";
    const std::string winePrefix = prefix != nullptr ? prefix : build + "/wine";
    std::vector<ProgramCase> programs = EveryProgram();
    for (ProgramCase& program : programs) {
        // Wine names the X window's class after the executable.
        program.WindowClass = program.Executable + ".exe";
        program.Executable = programFolder + "/" + program.WindowClass;
        program.Launcher = {CLASH_WINE_SESSION};
        program.Extra = {{"WINEPREFIX", winePrefix}, {"WINEDEBUG", "-all"}};
        // Wine's own frame, 3 pixels on every side, and its caption, 19 pixels below the top
        // frame, lie inside the 640 by 480 outer rectangle.
        program.SceneArea = {3, 22, 634, 455};
        program.FocusByHand = true;
        program.OnSdlHost = false;
    }
    return programs;
}

std::vector<ProgramCase> Titled(const std::string& title, std::vector<ProgramCase> programs) {
    std::erase_if(programs, [&](const ProgramCase& c) { return c.Title != title; });
    return programs;
}

// A place with nothing drawn for half pixels around it, in the scene area.
std::optional<Offset> EmptyPlace(const Screenshot& shot, const Rect& area, int half) {
    for (int y = area.Y + half; y + half < area.Y + area.Height; y += 8) {
        for (int x = area.X + half; x + half < area.X + area.Width; x += 8) {
            bool empty = true;
            for (int dy = -half; dy <= half && empty; ++dy) {
                for (int dx = -half; dx <= half && empty; ++dx) {
                    empty = shot.At(x + dx, y + dy) == Black;
                }
            }
            if (empty) {
                return Offset{x, y};
            }
        }
    }
    return std::nullopt;
}

// The smallest rectangle holding every lit pixel within half pixels of centre; empty if none.
Rect LitBox(const Screenshot& shot, Offset centre, int half) {
    int left = centre.X + half + 1;
    int top = centre.Y + half + 1;
    int right = centre.X - half - 1;
    int bottom = centre.Y - half - 1;
    for (int y = centre.Y - half; y <= centre.Y + half; ++y) {
        for (int x = centre.X - half; x <= centre.X + half; ++x) {
            if (!(shot.At(x, y) == Black)) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < left ? Rect{} : Rect{left, top, right - left + 1, bottom - top + 1};
}

} // namespace

E2E_INSTANTIATE_PROGRAM_CASES(Wine, WinePrograms(CLASH_WINDOWS_BUILD));

// Alt+F4 has the default window procedure close the window: it is destroyed, and the program
// ends as on Escape.
class WineProgramTest : public ProgramTest {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WineProgramTest);

TEST_P(WineProgramTest, AltF4EndsItWithZero) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Screen.PressKey("alt+F4");
    const std::optional<int> code = Program->WaitExit(2s);
    ASSERT_TRUE(code) << "still running after Alt+F4";
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(Program->Stdout(), "");
    EXPECT_EQ(Program->Stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Wine, WineProgramTest,
                         testing::ValuesIn(WinePrograms(CLASH_WINDOWS_BUILD)), CaseName);

// The shared key cases against the Win32 layer's real window: the cross build's test program,
// which injects the keys through SendInput, run under Wine on a desktop of its own (a Wine
// session without one cannot open a window).
std::vector<std::string> KeyCaseBuilds(const std::string& build) {
    if (build.empty()) {
        return {};
    }
    return {build};
}

class WineKeyCasesTest : public testing::TestWithParam<std::string> {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WineKeyCasesTest);

TEST_P(WineKeyCasesTest, EveryKeyCaseHolds) {
    const Desktop screen;
    const std::string& build = GetParam();
    Process cases = screen.Launch({CLASH_WINE_SESSION}, build + "/tests/host/host_key_cases.exe",
                                  {{"WINEPREFIX", build + "/wine"}, {"WINEDEBUG", "-all"}});
    const std::optional<int> code = cases.WaitExit(45s);
    ASSERT_TRUE(code) << "the key cases did not end";
    EXPECT_EQ(*code, 0) << cases.Stdout() << cases.Stderr();
    EXPECT_NE(cases.Stdout().find("[  PASSED  ]"), std::string::npos) << cases.Stdout();
}

INSTANTIATE_TEST_SUITE_P(Wine, WineKeyCasesTest,
                         testing::ValuesIn(KeyCaseBuilds(CLASH_WINDOWS_BUILD)),
                         [](const testing::TestParamInfo<std::string>&) {
                             return std::string("Win32Layer");
                         });

// The viewport, 640 by 480 from the client area's lower-left corner, starts right of the outer
// rectangle's corner by the left frame and above it by the bottom frame, while the cursor is
// measured from that corner: Gridclash's 10 by 10 square lands offset by the frame.
class WineFrameTest : public ProgramTest {};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WineFrameTest);

TEST_P(WineFrameTest, TheCursorSquareLandsOffsetByTheFrame) {
    const Rect area = GetParam().SceneArea;
    ASSERT_NO_FATAL_FAILURE(Start());
    Screen.MovePointer(1000, 740);
    Screenshot previous = Shoot();
    const Screenshot scene = ShootUntil([&](const Screenshot& shot) {
        const bool still = shot.Pixels == previous.Pixels;
        previous = shot;
        return still;
    });
    constexpr int Half = 20;
    const std::optional<Offset> place = EmptyPlace(scene, area, Half);
    ASSERT_TRUE(place) << "no empty place in the scene";

    Screen.MovePointer(place->X, place->Y);
    const Screenshot shot =
        ShootUntil([&](const Screenshot& s) { return LitBox(s, *place, Half).Width >= 10; });
    const Offset frame = {area.X, 480 - area.Y - area.Height};
    const Rect square = LitBox(shot, *place, Half);
    EXPECT_EQ(square, (Rect{place->X + frame.X, place->Y - frame.Y, 10, 10}))
        << "the square spans " << square.Width << " by " << square.Height << " from "
        << square.X - place->X << ", " << square.Y - place->Y << " off the pointer";
    ExpectEscapeEnds();
}

INSTANTIATE_TEST_SUITE_P(Wine, WineFrameTest,
                         testing::ValuesIn(Titled("Gridclash", WinePrograms(CLASH_WINDOWS_BUILD))),
                         CaseName);

} // namespace E2E
