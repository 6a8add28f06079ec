// A private X desktop for end-to-end tests: a virtual X server of its own, programs started on
// it with their output captured, the usual X tools to find windows, move the pointer and press
// keys, and screenshots read back as pixels.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <sys/types.h>
#include <vector>

namespace E2E {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::milliseconds;

// Environment variables by name.
using Environment = std::map<std::string, std::string>;

// This process's environment without the variables that pick a display or a video driver.
Environment CleanEnvironment();

// The path of a fresh empty file in the temporary folder, its name starting with stem.
std::string TempFile(const char* stem);

// A started process in a process group of its own, with stdout and stderr going to files.
// Killed (with its group) when destroyed while still running.
class Process {
  public:
    Process(const std::vector<std::string>& command, const Environment& environment);
    ~Process();
    Process(Process&& other) noexcept;
    Process& operator=(Process&&) = delete;

    // The exit code once the process has ended within timeout (128 + the signal when a signal
    // ended it); nothing while it still runs.
    std::optional<int> WaitExit(Milliseconds timeout);
    // Whether the process has not ended yet.
    bool Running();
    // Ends the process and its group at once.
    void Kill();
    // Sends the process (not its group) a signal, as a terminal or a service manager does.
    void Signal(int signal) const;
    // What the process has written so far.
    [[nodiscard]] std::string Stdout() const;
    [[nodiscard]] std::string Stderr() const;

  private:
    pid_t Pid = -1;
    std::optional<int> ExitCode;
    std::string StdoutPath;
    std::string StderrPath;
};

// What a short-lived tool returned.
struct ToolResult {
    int ExitCode;
    std::string Stdout;
    std::string Stderr;
};

struct Rgb {
    uint8_t R;
    uint8_t G;
    uint8_t B;
    bool operator==(const Rgb&) const = default;
};

// Whether each channel of a and b differs by at most tolerance.
bool Near(Rgb a, Rgb b, int tolerance = 1);

constexpr Rgb Black = {0, 0, 0};
constexpr Rgb White = {255, 255, 255};

// The 8-bit pixel that a colour of three floats in [0, 1] becomes in the frame buffer.
Rgb PixelOf(float red, float green, float blue);

// A rectangle in screen pixels.
struct Rect {
    int X;
    int Y;
    int Width;
    int Height;
    bool operator==(const Rect&) const = default;
};

// How a rectangle appears in test messages: "x, y, width x height".
void PrintTo(const Rect& rect, std::ostream* out);

// The screen's pixels at one moment.
struct Screenshot {
    int Width = 0;
    int Height = 0;
    std::vector<Rgb> Pixels; // row by row from the top-left corner

    // The pixel at (x, y); black outside the screen.
    [[nodiscard]] Rgb At(int x, int y) const;
    // Writes the screenshot as a PNG file.
    void SavePng(const std::string& path) const;
};

// An X window's id.
using WindowId = unsigned long;

// An X server of its own (Xvfb, 1024 by 768, 24 bits) on a free display; stopped when destroyed.
class Desktop {
  public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The display name, such as ":3".
    [[nodiscard]] const std::string& DisplayName() const { return Name; }
    // The clean environment with DISPLAY set to this desktop and SDL held to its X11 driver.
    [[nodiscard]] Environment ProgramEnvironment() const;

    // Starts a program on this desktop: command prefix (such as {"wine"}, or empty), program,
    // and environment variables over ProgramEnvironment.
    [[nodiscard]] Process Launch(const std::vector<std::string>& launcher,
                                 const std::string& program, const Environment& extra = {}) const;
    // Starts a shell command on this desktop, such as a loop of pointer moves.
    [[nodiscard]] Process Shell(const std::string& script) const;
    // Runs an X tool on this desktop to its end (at most ten seconds); what it returned, which
    // a caller running it for its effect may ignore.
    // NOLINTNEXTLINE(modernize-use-nodiscard)
    ToolResult Run(const std::vector<std::string>& command) const;

    // The first visible window whose title is exactly title, once there is one within timeout.
    [[nodiscard]] std::optional<WindowId> WaitForWindow(const std::string& title,
                                                        Milliseconds timeout = 5s) const;
    // Whether the window has the keyboard focus within timeout.
    [[nodiscard]] bool WaitForFocus(WindowId window, Milliseconds timeout = 2s) const;
    // Starts a window manager that frames the windows (Openbox, or the one named), once it is
    // ready.
    void StartWindowManager(const std::string& program = "openbox");
    // The window's outer rectangle, frame included, on the screen.
    [[nodiscard]] Rect OuterRect(WindowId window) const;
    // The window's own rectangle, its client area, on the screen.
    [[nodiscard]] Rect ClientRect(WindowId window) const;
    // The class of the window (the second string of WM_CLASS).
    [[nodiscard]] std::string WindowClass(WindowId window) const;
    // Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW).
    void CloseWindow(WindowId window) const;
    // A property of 32-bit items on the window, such as _MOTIF_WM_HINTS; empty when not set.
    [[nodiscard]] std::vector<long> Property(WindowId window, const std::string& name) const;
    // The window that the window manager has made active (_NET_ACTIVE_WINDOW on the root
    // window); 0 when it names none.
    [[nodiscard]] WindowId ActiveWindow() const;
    // The names of the atoms in a property of atoms, such as _NET_WM_ALLOWED_ACTIONS.
    [[nodiscard]] std::vector<std::string> AtomNames(WindowId window,
                                                     const std::string& name) const;

    // Moves the pointer to (x, y) on the screen.
    void MovePointer(int x, int y) const;
    // Presses and releases a key, named as X names it ("Escape", "a", "F1").
    void PressKey(const std::string& key) const;
    // The whole screen as it is now.
    [[nodiscard]] Screenshot TakeScreenshot() const;
    // Screenshots until one satisfies accept (returned), or the last one after timeout.
    template <class Accept>
    [[nodiscard]] Screenshot WaitForScreen(Accept accept, Milliseconds timeout) const {
        const auto end = std::chrono::steady_clock::now() + timeout;
        Screenshot shot = TakeScreenshot();
        while (!accept(shot) && std::chrono::steady_clock::now() < end) {
            shot = TakeScreenshot();
        }
        return shot;
    }

  private:
    pid_t ServerPid = -1;
    std::string Name;
    std::optional<Process> WindowManager;
};

} // namespace E2E
