/*
 * Gives end-to-end tests a private X desktop, served by Xvfb, and the means to watch and drive
 * programs on it. Desktop starts the server first and learns its display number; that name then
 * reaches the programs through DISPLAY and Xlib through a connection opened for one call. Server,
 * window manager, programs and tools are started by Spawn, and a Process sends its output to
 * temporary files that are read back later. Questions about windows go to command-line tools
 * through Run or straight to the server through XConnection. The window manager depends on the
 * server, so it starts after it and is ended before it.
 */
#include "tests/e2e/Desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace E2E {

namespace {

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;
constexpr Milliseconds PollInterval = 20ms;

// A file that cannot be opened reads as an empty string, and one still being written gives what
// has reached it so far.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pointers lead into strings, which must outlive the result and stay unchanged while it is
// used.
std::vector<char*> CStrings(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    // posix_spawn finds the end of the argument and environment arrays by this null.
    pointers.push_back(nullptr);
    return pointers;
}

// Starts command in a process group of its own, stdin from /dev/null, stdout and stderr to the
// two files, and fd 3 of the child from passFd when that is not -1.
pid_t Spawn(const std::vector<std::string>& command, const Environment& environment,
            const std::string& stdoutPath, const std::string& stderrPath, int passFd = -1) {
    std::vector<std::string> arguments = command;
    std::vector<std::string> variables;
    variables.reserve(environment.size());
    for (const auto& [name, value] : environment) {
        variables.push_back(std::string(name).append("=").append(value));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // There is no O_CREAT here: both output files must exist already, which TempFile sees to by
    // creating them.
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_TRUNC, 0);
    if (passFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, passFd, 3);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group whose id is the child's own pid; Process::Kill relies on that when
    // it signals -Pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int failure = posix_spawnp(&pid, arguments[0].c_str(), &actions, &attributes,
                                     CStrings(arguments).data(), CStrings(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failure != 0) {
        throw std::runtime_error("cannot start " + command[0] + ": " + std::strerror(failure));
    }
    return pid;
}

// Asks ready every PollInterval until it answers true, for at most timeout; whether it did.
template <class Ready> bool PollUntil(Ready ready, Milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The condition is asked before the clock, so even a timeout of 0 gives it one try, and a
    // success during the last sleep still counts. The wait can overrun the timeout by one interval
    // and by the time that ready itself takes.
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(PollInterval);
    }
    return true;
}

// The exit code of a wait status: 128 + the signal for a killed process.
int ExitCodeOf(int status) {
    // An exit with 3 gives 3; a death by SIGKILL, signal 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Throws when a tool that must work did not.
void Expect(const ToolResult& result) {
    // The -1 that Run answers for a tool that ran out of time is caught here as well.
    if (result.ExitCode != 0) {
        throw std::runtime_error("an X tool failed: " + result.Stderr);
    }
}

// One connection to the desktop's X server, for the questions the tools do not answer well.
class XConnection {
  public:
    explicit XConnection(const std::string& name) : Handle(XOpenDisplay(name.c_str())) {
        if (Handle == nullptr) {
            throw std::runtime_error("cannot connect to the X server " + name);
        }
    }
    ~XConnection() { XCloseDisplay(Handle); }
    // Not copyable, because two owners would close the same connection twice.
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    ::Display* operator*() const { return Handle; }

  private:
    ::Display* Handle;
};

// The window itself or the ancestor of it that is a child of the root: the window manager's
// frame when there is one.
::Window TopLevel(::Display* display, ::Window window) {
    // Climbs one parent per round until the parent is the root. A parent of 0 means that the
    // window was the root itself; when a query fails, the window reached so far is the answer.
    for (;;) {
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) {
            return window;
        }
        // Only the parent is wanted, but Xlib allocates the child list in each round and leaves it
        // to the caller to free.
        if (children != nullptr) {
            XFree(children);
        }
        if (parent == root || parent == 0) {
            return window;
        }
        window = parent;
    }
}

} // namespace

std::string TempFile(const char* stem) {
    const char* folder = std::getenv("TMPDIR");
    std::string path = folder != nullptr ? folder : "/tmp";
    // mkstemp replaces the six X's in place, so path holds the real name afterwards.
    path.append("/").append(stem).append("-XXXXXX");
    const int fd = mkstemp(path.data());
    if (fd < 0) {
        throw std::runtime_error("cannot create a file in the temporary folder");
    }
    // The empty file stays behind to reserve the name; whoever asked for it removes it.
    close(fd);
    return path;
}

Environment CleanEnvironment() {
    Environment environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // Split at the first equals sign, so that A=b=c becomes the name A with the value b=c.
        const size_t equals = variable.find('=');
        if (equals != std::string::npos) {
            environment[variable.substr(0, equals)] = variable.substr(equals + 1);
        }
    }
    // These would lead a program to the desktop the tests were started from. ProgramEnvironment
    // sets the two it needs anew.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XAUTHORITY"}) {
        environment.erase(name);
    }
    return environment;
}

Process::Process(const std::vector<std::string>& command, const Environment& environment)
    : StdoutPath(TempFile("e2e-stdout")), StderrPath(TempFile("e2e-stderr")) {
    Pid = Spawn(command, environment, StdoutPath, StderrPath);
}

Process::Process(Process&& other) noexcept
    : Pid(other.Pid), ExitCode(other.ExitCode), StdoutPath(std::move(other.StdoutPath)),
      StderrPath(std::move(other.StderrPath)) {
    // A negative Pid marks the moved-from object, whose destructor then neither kills the process
    // nor removes the files that the new owner uses.
    other.Pid = -1;
}

Process::~Process() {
    if (Pid < 0) {
        return;
    }
    // Does nothing when the exit was collected before. Otherwise the process ends first and its
    // files go afterwards.
    Kill();
    std::remove(StdoutPath.c_str());
    std::remove(StderrPath.c_str());
}

std::optional<int> Process::WaitExit(Milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The exit code is kept because a process can be waited for just once: after waitpid has
    // collected it, later calls answer from ExitCode. With a timeout of 0 the state is still asked
    // once, which is how Running works. An empty answer means that the process is still running.
    while (!ExitCode) {
        int status = 0;
        if (waitpid(Pid, &status, WNOHANG) == Pid) {
            ExitCode = ExitCodeOf(status);
        } else if (std::chrono::steady_clock::now() >= end) {
            break;
        } else {
            std::this_thread::sleep_for(2ms);
        }
    }
    return ExitCode;
}

bool Process::Running() {
    return !WaitExit(0ms);
}

void Process::Kill() {
    // Once the exit is collected, the system may give the pid to another process, so nothing is
    // signalled then.
    if (!ExitCode) {
        kill(-Pid, SIGKILL); // the whole group: a launcher's children too
        int status = 0;
        // SIGKILL cannot be caught or ignored, so this wait needs no timeout. A process that had
        // already ended by itself keeps its own exit code.
        waitpid(Pid, &status, 0);
        ExitCode = ExitCodeOf(status);
    }
}

void Process::Signal(int signal) const {
    // Reaches the process alone, not its group, and does not wait; WaitExit collects the exit that
    // may follow.
    kill(Pid, signal);
}

std::string Process::Stdout() const {
    return ReadFile(StdoutPath);
}

std::string Process::Stderr() const {
    return ReadFile(StderrPath);
}

static_assert(sizeof(Rgb) == 3, "screenshots are read straight into Rgb pixels");

bool Near(Rgb a, Rgb b, int tolerance) {
    // Each channel is compared by itself, in int, so a difference may be negative before abs: 250
    // and 253 are near at a tolerance of 3, not at 2.
    return std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance &&
           std::abs(a.B - b.B) <= tolerance;
}

Rgb PixelOf(float red, float green, float blue) {
    // Rounds to the nearest step: 0.5 gives 127.5 and so 128. Channels are expected within 0 to 1,
    // since the cast to 8 bits wraps: 2.0 would give 510 and end as 254.
    const auto channel = [](float c) { return static_cast<uint8_t>(std::lround(c * 255.0)); };
    return {channel(red), channel(green), channel(blue)};
}

void PrintTo(const Rect& rect, std::ostream* out) {
    *out << rect.X << ", " << rect.Y << ", " << rect.Width << " x " << rect.Height;
}

Rgb Screenshot::At(int x, int y) const {
    // A point outside the picture reads as black, so callers may probe beyond its edges.
    if (x < 0 || y < 0 || x >= Width || y >= Height) {
        return Black;
    }
    // Rows lie one after another from the top: at a width of 1024, the pixel (5, 2) is number 2 *
    // 1024 + 5 = 2053.
    return Pixels[static_cast<size_t>(y) * Width + x];
}

void Screenshot::SavePng(const std::string& path) const {
    const std::string ppm = TempFile("e2e-screenshot");
    {
        // The inner scope closes the stream, which flushes it, before convert opens the file.
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n" << Width << ' ' << Height << "\n255\n";
        out.write(reinterpret_cast<const char*>(Pixels.data()),
                  static_cast<std::streamsize>(Pixels.size() * sizeof(Rgb)));
    }
    Process convert({"convert", "ppm:" + ppm, "png:" + path}, CleanEnvironment());
    // The picture must stay in place until convert has read it, hence the wait before the removal.
    convert.WaitExit(10s);
    std::remove(ppm.c_str());
}

Desktop::Desktop() {
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of other children; the copy that Spawn makes as fd 3
    // loses the flag and so reaches Xvfb.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    // Above 3, so that handing it over as the child's fd 3 really copies it.
    const int writeFd = fcntl(pipeFds[1], F_DUPFD_CLOEXEC, 10);
    close(pipeFds[1]);
    const std::string log = TempFile("e2e-xvfb");
    // -noreset: without it the server resets, and the pointer jumps back to the middle of the
    // screen, whenever its last client leaves.
    const std::string screen = std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight);
    // With -displayfd the server picks a free display number itself and writes it to fd 3 once it
    // is ready, so several desktops can run side by side.
    ServerPid = Spawn(
        {"Xvfb", "-displayfd", "3", "-noreset", "-nolisten", "tcp", "-screen", "0", screen + "x24"},
        CleanEnvironment(), "/dev/null", log, writeFd);
    // With the parent's write end closed, the read below meets the end of the pipe as soon as a
    // failing server exits, instead of waiting out the 10 seconds.
    close(writeFd);

    std::string number;
    pollfd readable = {pipeFds[0], POLLIN, 0};
    char c = 0;
    // Reads up to the newline, waiting at most 10 seconds for each byte: the bytes 9, 9, newline
    // make the name :99. A timeout or a closed pipe also ends the loop.
    while (poll(&readable, 1, 10000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(pipeFds[0]);
    const std::string said = ReadFile(log);
    std::remove(log.c_str());
    // The constructor is about to throw, so the destructor will not run: the server has to be
    // ended and collected here.
    if (number.empty()) {
        kill(ServerPid, SIGKILL);
        waitpid(ServerPid, nullptr, 0);
        throw std::runtime_error("Xvfb did not start: " + said);
    }
    Name = ":" + number;
}

Desktop::~Desktop() {
    // The window manager is a client of the server and goes while the server still runs.
    WindowManager.reset();
    kill(ServerPid, SIGTERM);
    // SIGTERM lets the server tidy up after itself. It gets 200 rounds of 10 ms, about 2 seconds,
    // before SIGKILL.
    for (int i = 0; i < 200; ++i) {
        if (waitpid(ServerPid, nullptr, WNOHANG) == ServerPid) {
            return;
        }
        std::this_thread::sleep_for(10ms);
    }
    kill(ServerPid, SIGKILL);
    waitpid(ServerPid, nullptr, 0);
}

Environment Desktop::ProgramEnvironment() const {
    Environment environment = CleanEnvironment();
    environment["DISPLAY"] = Name;
    environment["SDL_VIDEODRIVER"] = "x11";
    return environment;
}

Process Desktop::Launch(const std::vector<std::string>& launcher, const std::string& program,
                        const Environment& extra) const {
    // The launcher's words come first and the program is their last argument; an empty launcher
    // starts the program directly. Entries in extra win over the desktop's own variables.
    std::vector<std::string> command = launcher;
    command.push_back(program);
    Environment environment = ProgramEnvironment();
    for (const auto& [name, value] : extra) {
        environment[name] = value;
    }
    return {command, environment};
}

Process Desktop::Shell(const std::string& script) const {
    // Returns at once with the shell running, unlike Run. Background children of the script share
    // its process group and end with Kill.
    return Process({"sh", "-c", script}, ProgramEnvironment());
}

ToolResult Desktop::Run(const std::vector<std::string>& command) const {
    // Output goes to files, so a tool that writes a lot cannot stall on a full pipe. The texts are
    // read before tool is destroyed, as its destructor removes the files.
    Process tool(command, ProgramEnvironment());
    const std::optional<int> code = tool.WaitExit(10s);
    if (!code) {
        tool.Kill();
    }
    // -1 stands for a tool that ran out of time, a value that ExitCodeOf does not give.
    return {code.value_or(-1), tool.Stdout(), tool.Stderr()};
}

std::optional<WindowId> Desktop::WaitForWindow(const std::string& title,
                                               Milliseconds timeout) const {
    std::optional<WindowId> window;
    PollUntil(
        [&] {
            // xdotool takes the name as a regular expression; the anchors keep a title such as
            // Cube from matching Cube 2.
            const ToolResult found =
                Run({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
            if (found.ExitCode == 0 && !found.Stdout.empty()) {
                // With several matches, stoul stops at the first line break and so takes the first
                // window.
                window = std::stoul(found.Stdout);
            }
            return window.has_value();
        },
        timeout);
    return window;
}

bool Desktop::WaitForFocus(WindowId window, Milliseconds timeout) const {
    return PollUntil(
        [&] {
            const ToolResult focus = Run({"xdotool", "getwindowfocus"});
            return focus.ExitCode == 0 && !focus.Stdout.empty() &&
                   std::stoul(focus.Stdout) == window;
        },
        timeout);
}

void Desktop::StartWindowManager(const std::string& program) {
    // Replacing an earlier window manager destroys it first, which ends its process.
    WindowManager.emplace(std::vector<std::string>{program}, ProgramEnvironment());
    // A window manager that follows the desktop conventions announces itself on the root.
    const XConnection x(Name);
    const Atom check = XInternAtom(*x, "_NET_SUPPORTING_WM_CHECK", False);
    const bool announced = PollUntil(
        [&] {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            XGetWindowProperty(*x, DefaultRootWindow(*x), check, 0, 1, False, AnyPropertyType,
                               &type, &format, &count, &after, &data);
            if (data != nullptr) {
                XFree(data);
            }
            // The presence of the property is enough; its value is not looked at. A missing
            // property gives a count of 0.
            return count > 0;
        },
        5s);
    if (!announced) {
        throw std::runtime_error("the window manager did not start: " + WindowManager->Stderr());
    }
}

Rect Desktop::ClientRect(WindowId window) const {
    const XConnection x(Name);
    XWindowAttributes attributes;
    int left = 0;
    int top = 0;
    ::Window child = 0;
    // A window's own x and y are relative to its parent, which may be a window manager's frame.
    // Translating its origin to the root gives screen coordinates instead. A failed query gives an
    // empty Rect.
    if (XGetWindowAttributes(*x, window, &attributes) == 0 ||
        XTranslateCoordinates(*x, window, DefaultRootWindow(*x), 0, 0, &left, &top, &child) == 0) {
        return {};
    }
    return {left, top, attributes.width, attributes.height};
}

Rect Desktop::OuterRect(WindowId window) const {
    const XConnection x(Name);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(*x, TopLevel(*x, window), &attributes) == 0) {
        return {};
    }
    // X counts the position from the outside of the border but the size without it: a width of 640
    // with a border of 1 takes up 642.
    const int border = attributes.border_width;
    return {attributes.x, attributes.y, attributes.width + 2 * border,
            attributes.height + 2 * border};
}

std::string Desktop::WindowClass(WindowId window) const {
    const XConnection x(Name);
    XClassHint hint = {nullptr, nullptr};
    if (XGetClassHint(*x, window, &hint) == 0) {
        return {};
    }
    std::string name = hint.res_class != nullptr ? hint.res_class : "";
    // XGetClassHint allocates both strings, so both are freed, after the class has been copied.
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

void Desktop::CloseWindow(WindowId window) const {
    const XConnection x(Name);
    XEvent event = {};
    // A polite request, as a close button sends it: the program decides what to do, and the window
    // may still be there on return.
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(*x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(*x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    XSendEvent(*x, window, False, NoEventMask, &event);
    // XSendEvent merely queues the request; the sync sends it and waits until the server has
    // handled it.
    XSync(*x, False);
}

std::vector<long> Desktop::Property(WindowId window, const std::string& name) const {
    const XConnection x(Name);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    // Reads at most 1024 items of 32 bits. A missing property or one of another item size gives an
    // empty list.
    if (XGetWindowProperty(*x, window, XInternAtom(*x, name.c_str(), False), 0, 1024, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
        format == 32) {
        // Xlib hands 32-bit items over as longs.
        const long* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return items;
}

WindowId Desktop::ActiveWindow() const {
    const XConnection x(Name);
    // The window manager keeps this property on the root; without it the answer is 0, which is no
    // window.
    const std::vector<long> active = Property(DefaultRootWindow(*x), "_NET_ACTIVE_WINDOW");
    return active.empty() ? 0 : static_cast<WindowId>(active[0]);
}

std::vector<std::string> Desktop::AtomNames(WindowId window, const std::string& name) const {
    const std::vector<long> atoms = Property(window, name);
    const XConnection x(Name);
    std::vector<std::string> names;
    for (const long atom : atoms) {
        char* text = XGetAtomName(*x, static_cast<Atom>(atom));
        // An atom without a name becomes an empty string, so the names keep the order and number
        // of the atoms.
        names.emplace_back(text != nullptr ? text : "");
        XFree(text);
    }
    return names;
}

void Desktop::MovePointer(int x, int y) const {
    Expect(Run({"xdotool", "mousemove", std::to_string(x), std::to_string(y)}));
}

void Desktop::PressKey(const std::string& key) const {
    // No window is named, so the key goes to whichever has the focus; WaitForFocus makes sure of
    // that beforehand.
    Expect(Run({"xdotool", "key", key}));
}

Screenshot Desktop::TakeScreenshot() const {
    const ToolResult shot = Run({"import", "-window", "root", "-depth", "8", "ppm:-"});
    // P6, width, height, maximum value, one whitespace character, then the pixels.
    std::istringstream in(shot.Stdout);
    std::string magic;
    Screenshot screenshot;
    int maximum = 0;
    in >> magic >> screenshot.Width >> screenshot.Height >> maximum;
    // Takes exactly one byte. Skipping whitespace in general could swallow first pixels whose
    // values happen to be 10 or 32.
    in.get();
    // A failed tool leaves the header empty and ends up here too. A maximum other than 255 could
    // mean two bytes per channel, which would not fit Rgb.
    if (magic != "P6" || maximum != 255 || screenshot.Width <= 0 || screenshot.Height <= 0) {
        throw std::runtime_error("unreadable screenshot: " + shot.Stderr);
    }
    screenshot.Pixels.resize(static_cast<size_t>(screenshot.Width) * screenshot.Height);
    in.read(reinterpret_cast<char*>(screenshot.Pixels.data()),
            static_cast<std::streamsize>(screenshot.Pixels.size() * sizeof(Rgb)));
    // A read that meets the end early sets the fail state. A full screen of 1024 by 768 needs
    // 2359296 bytes.
    if (!in) {
        throw std::runtime_error("screenshot cut short");
    }
    return screenshot;
}

} // namespace E2E
