// What every program must do on a desktop, checked on the real program in a real X server.
#include "tests/e2e/ProgramCase.h"

#include "DMath/DMath.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <thread>

namespace E2E {

namespace {

constexpr Rect WindowRect = {0, 0, 640, 480};
// On the screen but off the window: no cursor shape is drawn.
constexpr Offset OffWindow = {1000, 740};

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(PlanarProgramTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SpatialProgramTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FramedProgramTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(IceWmProgramTest);

// Every colour the program may put on the screen: black, the index colours of all the items
// it can have, its highlight colours, and in space the white floor.
std::vector<Rgb> SceneColours(const ProgramCase& program) {
    std::vector<Rgb> colours = {Black};
    for (int32_t i = 0; i < 100; ++i) {
        const DMath::Vec3 c = DMath::IndexColour(i);
        colours.push_back(PixelOf(c.x, c.y, c.z));
    }
    colours.insert(colours.end(), program.HitColours.begin(), program.HitColours.end());
    if (program.Form == Host::Form::Spatial) {
        colours.push_back(White);
    }
    return colours;
}

bool IsOneOf(Rgb pixel, const std::vector<Rgb>& colours) {
    return std::any_of(colours.begin(), colours.end(), [&](Rgb c) { return Near(pixel, c); });
}

// What the window shows: how many pixels are black, white or some other colour, and the first
// pixel in a colour that the scene never draws.
struct Census {
    int Black = 0;
    int White = 0;
    int Other = 0;
    std::optional<Offset> Stranger;
};

Census Count(const Screenshot& shot, const std::vector<Rgb>& colours, const Rect& area) {
    Census census;
    for (int y = area.Y; y < area.Y + area.Height; ++y) {
        for (int x = area.X; x < area.X + area.Width; ++x) {
            const Rgb pixel = shot.At(x, y);
            if (pixel == E2E::Black) {
                ++census.Black;
            } else if (pixel == E2E::White) {
                ++census.White;
            } else {
                ++census.Other;
            }
            if (!census.Stranger && !IsOneOf(pixel, colours)) {
                census.Stranger = Offset{x, y};
            }
        }
    }
    return census;
}

bool SamePixels(const Screenshot& a, const Screenshot& b, const Rect& area) {
    for (int y = area.Y; y < area.Y + area.Height; ++y) {
        for (int x = area.X; x < area.X + area.Width; ++x) {
            if (!(a.At(x, y) == b.At(x, y))) {
                return false;
            }
        }
    }
    return true;
}

// Centres of black squares of the area, 2 * half + 1 pixels on a side, none two overlapping:
// the places where a cursor shape can be seen with black around it.
std::vector<Offset> EmptySpots(const Screenshot& shot, int half, const Rect& area) {
    const int w = area.Width;
    const int h = area.Height;
    // Lit pixels in [0, x) by [0, y), so that any square is counted in four lookups.
    std::vector<int> lit(static_cast<size_t>(w + 1) * (h + 1), 0);
    const auto at = [&](int x, int y) -> int& { return lit[static_cast<size_t>(y) * (w + 1) + x]; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            at(x + 1, y + 1) = at(x, y + 1) + at(x + 1, y) - at(x, y) +
                               (shot.At(area.X + x, area.Y + y) == Black ? 0 : 1);
        }
    }
    std::vector<Offset> spots;
    for (int cy = half; cy + half < h; cy += 4) {
        for (int cx = half; cx + half < w; cx += 4) {
            const int x0 = cx - half;
            const int y0 = cy - half;
            const int x1 = cx + half + 1;
            const int y1 = cy + half + 1;
            const bool empty = at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0) == 0;
            const bool apart = std::all_of(spots.begin(), spots.end(), [&](Offset s) {
                return std::abs(s.X - area.X - cx) > 2 * half ||
                       std::abs(s.Y - area.Y - cy) > 2 * half;
            });
            if (empty && apart) {
                spots.push_back({area.X + cx, area.Y + cy});
            }
        }
    }
    return spots;
}

// The points around a cursor probe that its shape can never reach.
std::array<Offset, 8> Around(Offset probe, int reach) {
    const int d = reach + 4;
    return {{{probe.X - d, probe.Y},
             {probe.X + d, probe.Y},
             {probe.X, probe.Y - d},
             {probe.X, probe.Y + d},
             {probe.X - d, probe.Y - d},
             {probe.X + d, probe.Y - d},
             {probe.X - d, probe.Y + d},
             {probe.X + d, probe.Y + d}}};
}

// Expects the cursor shape at the probe in a scene colour, and black around it.
void ExpectCursorAt(const Screenshot& shot, Offset probe, int reach,
                    const std::vector<Rgb>& colours) {
    const Rgb pixel = shot.At(probe.X, probe.Y);
    EXPECT_NE(pixel, Black) << "no cursor shape at " << probe.X << ", " << probe.Y;
    EXPECT_TRUE(IsOneOf(pixel, colours)) << "the cursor shape is not in a scene colour";
    for (const Offset p : Around(probe, reach)) {
        EXPECT_EQ(shot.At(p.X, p.Y), Black) << "not black at " << p.X << ", " << p.Y;
    }
}

// xdotool commands for count pointer moves criss-crossing the window: one xdotool makes some
// ten thousand moves a second, far more than the frames an unpaced program draws under Xvfb.
std::string PointerMoves(int count) {
    std::string moves;
    for (int i = 0; i < count; ++i) {
        moves.append(" mousemove ")
            .append(std::to_string(20 + i * 7 % 600))
            .append(" ")
            .append(std::to_string(20 + i * 13 % 440));
    }
    return moves;
}

// A display number that no X server serves.
std::string UnusedDisplay() {
    for (int n = 900;; ++n) {
        const std::string number = std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::path("/tmp/.X11-unix") / ("X" + number))) {
            return std::string(":").append(number);
        }
    }
}

// The Motif hints the window carries: functions and decorations count, moving is the only
// function, border and title the only decorations.
const std::vector<long> CaptionOnlyHints = {1 | 2, 4, 2 | 8, 0, 0};

// Reads until accept takes the reading, for at most two seconds, as a window manager settles
// a window; the last reading.
template <class Read, class Accept> auto ReadUntil(Read read, Accept accept) {
    // Spelt out: cppcheck cannot read a duration literal in a template.
    const auto end = std::chrono::steady_clock::now() + Milliseconds(2000);
    auto reading = read();
    while (!accept(reading) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(20ms);
        reading = read();
    }
    return reading;
}

// The window's outer rectangle once it is 640 by 480 at the corner, or the last one read.
Rect SettledOuterRect(const Desktop& screen, WindowId window) {
    return ReadUntil([&] { return screen.OuterRect(window); },
                     [](const Rect& outer) { return outer == WindowRect; });
}

// What the window manager lets the user do with the window, once it has said so.
std::vector<std::string> AllowedActions(const Desktop& screen, WindowId window) {
    return ReadUntil([&] { return screen.AtomNames(window, "_NET_WM_ALLOWED_ACTIONS"); },
                     [](const std::vector<std::string>& allowed) { return !allowed.empty(); });
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Expects a caption on top of thin borders, from the frame's left, right, top and bottom.
void ExpectCaptionAndBorder(const Desktop& screen, WindowId window) {
    const std::vector<long> extents = screen.Property(window, "_NET_FRAME_EXTENTS");
    ASSERT_EQ(extents.size(), 4u);
    EXPECT_GT(extents[2], extents[0]) << "no caption";
    EXPECT_GT(extents[0], 0) << "no border";
}

} // namespace

void ProgramTest::Start() {
    const ProgramCase& program = GetParam();
    Program.emplace(Screen.Launch(program.Launcher, program.Executable, program.Extra));
    const std::optional<WindowId> window = Screen.WaitForWindow(program.Title, Scaled(5s));
    ASSERT_TRUE(window) << "no window \"" << program.Title
                        << "\"; the program wrote: " << Program->Stderr();
    Window = *window;
    if (program.FocusByHand) {
        ASSERT_EQ(Screen.Run({"xdotool", "windowfocus", "--sync", std::to_string(Window)}).ExitCode,
                  0);
    }
    ASSERT_TRUE(Screen.WaitForFocus(Window, Scaled(2s)))
        << "the window has not got the keyboard focus";
}

void ProgramTest::ExpectEscapeEnds() {
    const auto pressed = std::chrono::steady_clock::now();
    Screen.PressKey("Escape");
    ExpectEndsWithinASecondOf(pressed);
}

void ProgramTest::ExpectEndsWithinASecondOf(std::chrono::steady_clock::time_point pressed) {
    const std::optional<int> code = Program->WaitExit(Scaled(1s));
    ASSERT_TRUE(code) << "still running " << Scaled(1s).count() << " ms later";
    EXPECT_EQ(*code, 0);
    EXPECT_LE(std::chrono::steady_clock::now() - pressed, Scaled(1s));
    EXPECT_EQ(Program->Stdout(), "");
    EXPECT_EQ(Program->Stderr(), "");
}

void ProgramTest::TearDown() {
    Program.reset();
    if (HasFailure() && !Last.Pixels.empty()) {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        Last.SavePng(name + ".png");
        std::cerr << "last screenshot: " << std::filesystem::absolute(name + ".png") << '\n';
    }
}

Screenshot ProgramTest::Shoot() {
    return Keep(Screen.TakeScreenshot());
}

Screenshot ProgramTest::Keep(Screenshot shot) {
    Last = shot;
    return shot;
}

TEST_P(ProgramTest, OpensItsWindowAtTheTopLeftCorner) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Screen.OuterRect(Window), WindowRect);
    EXPECT_EQ(Screen.WindowClass(Window), GetParam().WindowClass);
    ExpectEscapeEnds();
}

TEST_P(ProgramTest, DrawsOnlyTheSceneColours) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Screen.MovePointer(OffWindow.X, OffWindow.Y);
    const std::vector<Rgb> colours = SceneColours(GetParam());
    const Rect area = GetParam().SceneArea;
    const Census census = Count(ShootUntil(
                                    [&](const Screenshot& shot) {
                                        const Census c = Count(shot, colours, area);
                                        return c.Other > 0 && !c.Stranger;
                                    },
                                    FirstShapesTimeout),
                                colours, area);
    EXPECT_GT(census.Other, 0) << "no shapes";
    EXPECT_FALSE(census.Stranger) << "a colour the scene never draws at " << census.Stranger->X
                                  << ", " << census.Stranger->Y;
    ExpectEscapeEnds();
}

TEST_P(ProgramTest, EscapeEndsItWithinASecond) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ExpectEscapeEnds();
}

// A key pressed with Ctrl and Alt both held is an ordinary key, not a system key.
TEST_P(ProgramTest, CtrlAltEscapeEndsItWithinASecond) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const auto pressed = std::chrono::steady_clock::now();
    Screen.PressKey("ctrl+alt+Escape");
    ExpectEndsWithinASecondOf(pressed);
}

TEST_P(ProgramTest, EscapeEndsItWhileThePointerKeepsMoving) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Process mover = Screen.Shell("while :; do xdotool " + PointerMoves(1000) + "; done");
    std::this_thread::sleep_for(500ms); // some thousand moves: a queue's worth if they were kept
    ExpectEscapeEnds();
}

TEST_P(ProgramTest, ClosingTheWindowEndsItWithZero) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Screen.CloseWindow(Window);
    const std::optional<int> code = Program->WaitExit(Scaled(2s));
    ASSERT_TRUE(code) << "still running after its window was closed";
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(Program->Stdout(), "");
    EXPECT_EQ(Program->Stderr(), "");
}

TEST_P(ProgramTest, WithoutADisplayItSaysSoInOneLineAndEndsWithOne) {
    const ProgramCase& program = GetParam();
    for (const std::string& display : {std::string(), UnusedDisplay()}) {
        SCOPED_TRACE("DISPLAY=" + display);
        Environment environment = WithoutDisplay(program);
        if (!display.empty()) {
            environment["DISPLAY"] = display;
        }
        Process run(CommandOf(program), environment);
        const std::optional<int> code = run.WaitExit(Scaled(5s));
        ASSERT_TRUE(code) << "still running with no display";
        EXPECT_EQ(*code, 1);
        EXPECT_EQ(run.Stdout(), "");
        EXPECT_TRUE(IsNoWindowLine(run.Stderr(), program.Title)) << run.Stderr();
    }
}

void ProgramTest::ExpectCursorShapeFollowsPointer(const Rect& area, Offset shift) {
    const ProgramCase& program = GetParam();
    const std::vector<Rgb> colours = SceneColours(program);
    Screen.MovePointer(OffWindow.X, OffWindow.Y);
    // The scene without the cursor shape, once it shows (a slow GL driver draws the first frame
    // well after the window shows) and two shots agree.
    Screenshot previous = Shoot();
    const Screenshot scene = ShootUntil([&](const Screenshot& shot) {
        const bool still = SamePixels(shot, previous, area);
        previous = shot;
        return still && Count(shot, colours, area).Other > 0;
    });
    const std::vector<Offset> spots = EmptySpots(scene, program.CursorReach + 8, area);
    ASSERT_GE(spots.size(), 2u) << "no two empty places in the scene";

    const Offset first = spots.front();
    const Offset second = spots.back();
    const auto pointTo = [&](Offset probe) {
        Screen.MovePointer(probe.X - program.CursorProbe.X - shift.X,
                           probe.Y - program.CursorProbe.Y - shift.Y);
    };
    pointTo(first);
    const Screenshot there =
        ShootUntil([&](const Screenshot& shot) { return !(shot.At(first.X, first.Y) == Black); });
    ExpectCursorAt(there, first, program.CursorReach, colours);

    pointTo(second);
    const Screenshot moved = ShootUntil([&](const Screenshot& shot) {
        return !(shot.At(second.X, second.Y) == Black) && shot.At(first.X, first.Y) == Black;
    });
    ExpectCursorAt(moved, second, program.CursorReach, colours);
    EXPECT_EQ(moved.At(first.X, first.Y), Black) << "the cursor shape stayed where it was";
}

TEST_P(PlanarProgramTest, TheCursorShapeFollowsThePointer) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ExpectCursorShapeFollowsPointer(GetParam().SceneArea, {0, 0}));
    ExpectEscapeEnds();
}

void FramedProgramTest::SetUp() {
    Screen.StartWindowManager();
}

// The frame takes its caption and borders out of the 640 by 480; the viewport, anchored at the
// client area's lower-left corner, reaches up under the caption, and the cursor is measured
// from the frame's corner, so the scene point under the pointer is drawn within a frame's width
// of it.
TEST_P(FramedProgramTest, TheFrameFitsInto640By480AndTheCursorIsMeasuredFromItsCorner) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const Rect outer = SettledOuterRect(Screen, Window);
    ASSERT_EQ(outer, WindowRect);
    const Rect client = Screen.ClientRect(Window);
    ASSERT_GT(client.Y, 0) << "no caption";
    ASSERT_LT(client.Width, WindowRect.Width);
    ASSERT_LT(client.Height, WindowRect.Height);

    const Offset shift = {client.X - outer.X, client.Y + client.Height - outer.Y - outer.Height};
    ASSERT_NO_FATAL_FAILURE(ExpectCursorShapeFollowsPointer(client, shift));
    ExpectEscapeEnds();
}

// The Motif hints ask for a caption and a border, and for moving only. Openbox takes away
// the sizing border and the maximise button, but keeps close, minimise and the window menu
// whatever the hints say.
TEST_P(FramedProgramTest, AsksTheWindowManagerForACaptionAndABorderOnly) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Screen.Property(Window, "_MOTIF_WM_HINTS"), CaptionOnlyHints);
    const std::vector<std::string> allowed = AllowedActions(Screen, Window);
    EXPECT_TRUE(Contains(allowed, "_NET_WM_ACTION_MOVE"));
    for (const char* action : {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                               "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
        EXPECT_FALSE(Contains(allowed, action)) << action;
    }
    ExpectCaptionAndBorder(Screen, Window);
    ExpectEscapeEnds();
}

// Alt+F4 is Openbox's close: it asks the window to close, and the program ends as on Escape.
// Openbox now and then lets a press pass while it settles a new window (about one in twelve on
// two busy cores), as a person would find: then the keys are pressed again.
TEST_P(FramedProgramTest, TheWindowManagersCloseEndsItWithZero) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(ReadUntil([&] { return Screen.ActiveWindow(); },
                        [&](WindowId active) { return active == Window; }),
              Window)
        << "Openbox has not made the window active";
    std::optional<int> code;
    for (int press = 0; press < 3 && !code; ++press) {
        Screen.PressKey("alt+F4");
        code = Program->WaitExit(std::chrono::seconds(2));
    }
    ASSERT_TRUE(code) << "still running after the window manager's close";
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(Program->Stdout(), "");
    EXPECT_EQ(Program->Stderr(), "");
}

void IceWmProgramTest::SetUp() {
    Screen.StartWindowManager("icewm");
}

// Where the window manager honours the hints, the frame is a caption and a border, with no
// close, minimise or maximise button and nothing to size it by; still 640 by 480 at the corner.
TEST_P(IceWmProgramTest, TheFrameIsACaptionWithNoButtonsToCloseMinimiseOrMaximise) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Screen.Property(Window, "_MOTIF_WM_HINTS"), CaptionOnlyHints);
    const std::vector<std::string> allowed = AllowedActions(Screen, Window);
    EXPECT_TRUE(Contains(allowed, "_NET_WM_ACTION_MOVE"));
    for (const char* action :
         {"_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
          "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_SHADE"}) {
        EXPECT_FALSE(Contains(allowed, action)) << action;
    }
    ExpectCaptionAndBorder(Screen, Window);
    EXPECT_EQ(SettledOuterRect(Screen, Window), WindowRect);
    ExpectEscapeEnds();
}

// A close request still ends the program with 0, from whoever sends it.
TEST_P(IceWmProgramTest, ClosingTheWindowAnywayEndsItWithZero) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Screen.CloseWindow(Window);
    const std::optional<int> code = Program->WaitExit(2s);
    ASSERT_TRUE(code) << "still running after its window was closed";
    EXPECT_EQ(*code, 0);
    EXPECT_EQ(Program->Stderr(), "");
}

TEST_P(SpatialProgramTest, ShowsTheWhiteFloorAndTheShapes) {
    const std::vector<Rgb> colours = SceneColours(GetParam());
    const Rect area = GetParam().SceneArea;
    ASSERT_NO_FATAL_FAILURE(Start());
    const int Area = area.Width * area.Height;
    const auto shown = [&](const Census& c) { return c.White > Area / 10 && c.Other > Area / 500; };
    const Census census =
        Count(ShootUntil([&](const Screenshot& shot) { return shown(Count(shot, colours, area)); },
                         FirstShapesTimeout),
              colours, area);
    EXPECT_GT(census.White, Area / 10) << "too little of the floor";
    EXPECT_GT(census.Other, Area / 500) << "too few shapes";
    EXPECT_FALSE(census.Stranger);
    ExpectEscapeEnds();
}

} // namespace E2E
