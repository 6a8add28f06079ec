// The platform layer on SDL2: the window with its OpenGL context, the events, the cursor and
// the clock.
#include "host/Host.h"
#include "host/Platform.h"
#include "host/Still.h"
#include "host/sdl/VirtualKeys.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

namespace Host {

namespace {

SDL_Window* WindowHandle = nullptr;
SDL_GLContext RenderContext = nullptr;
std::string Error;

// The frame's left and top edges, read once the window is shown.
int FrameLeft = 0;
int FrameTop = 0;

// On X11 the cursor comes straight from the X server (see UpdateMousePos).
Display* X11Display = nullptr;
::Window X11Window = 0;

// Events the loop never looks at; off, so that one event a frame drains the queue.
constexpr SDL_EventType UnusedEvents[] = {
    SDL_MOUSEMOTION,  SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP,   SDL_MOUSEWHEEL, SDL_TEXTINPUT,
    SDL_TEXTEDITING,  SDL_KEYMAPCHANGED,   SDL_FINGERDOWN,      SDL_FINGERUP,   SDL_FINGERMOTION,
    SDL_MULTIGESTURE, SDL_DOLLARGESTURE,   SDL_CLIPBOARDUPDATE, SDL_DROPBEGIN,  SDL_DROPFILE,
    SDL_DROPTEXT,     SDL_DROPCOMPLETE,
};

// Lets into the queue only what WindowProc acts on. The rest of the window events (the pointer
// entering or leaving, focus, exposure) would each take a frame, and a pointer crossing the
// window's edge again and again would bury Escape under them.
int KeepActedOn(void* /*unused*/, SDL_Event* event) {
    switch (event->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_QUIT:
        return 1;
    case SDL_WINDOWEVENT:
        return event->window.event == SDL_WINDOWEVENT_CLOSE ? 1 : 0;
    default:
        return 0;
    }
}

bool Fail(const char* reason) {
    Error = reason;
    return false;
}

// X errors while the window is being opened. Xlib's own handler would end the program with a
// page of protocol detail, as when the X server refuses an OpenGL context (indirect GLX, as over
// ssh -X): here the first one is kept and InitWindow fails with one line. Once the window is
// open, errors go to the handler that was there before.
XErrorHandler HandlerBefore = nullptr;
bool OpeningWindow = false;
XErrorEvent FirstXError = {};

int OnXError(Display* display, XErrorEvent* error) {
    if (!OpeningWindow) {
        return HandlerBefore != nullptr ? HandlerBefore(display, error) : 0;
    }
    if (FirstXError.error_code == 0) {
        FirstXError = *error;
    }
    return 0;
}

// The first X error's words, such as "BadValue (integer parameter out of range for operation)
// from X request 150.3"; empty when there was none.
std::string XErrorReason() {
    if (FirstXError.error_code == 0) {
        return "";
    }
    char text[256] = {};
    XGetErrorText(FirstXError.display, FirstXError.error_code, text, sizeof text);
    return std::string(text) + " from X request " + std::to_string(FirstXError.request_code) + "." +
           std::to_string(FirstXError.minor_code);
}

// The drivers that show a window on a desktop. With no display SDL would fall back to drivers
// that show nothing (offscreen, dummy, evdev) or take over the console (KMSDRM), and Escape could
// never arrive.
constexpr std::string_view DesktopDrivers[] = {"x11", "wayland", "cocoa", "windows", "haiku"};

bool IsDesktopDriver(std::string_view driver) {
    return std::ranges::find(DesktopDrivers, driver) != std::end(DesktopDrivers);
}

// SDL's desktop drivers in SDL's order; Wayland only with a Wayland display (its library
// complains on stderr otherwise). A driver the user chose is taken as it is.
bool InitVideo() {
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen != nullptr && *chosen != 0) {
        return SDL_Init(SDL_INIT_VIDEO) == 0 || Fail(SDL_GetError());
    }
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view driver = SDL_GetVideoDriver(i);
        if (!IsDesktopDriver(driver) ||
            (driver == "wayland" && std::getenv("WAYLAND_DISPLAY") == nullptr)) {
            continue;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.data());
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            return true;
        }
        if (Error.empty()) {
            Error = SDL_GetError(); // the first driver's reason is the telling one
        }
    }
    if (Error.empty()) {
        Error = "no video driver";
    }
    return false;
}

// A double-buffered RGBA surface, 8 bits a channel, with a depth buffer.
bool SetupPixelFormat() {
    return SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1) == 0 &&
           SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8) == 0 &&
           SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8) == 0 &&
           SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8) == 0 &&
           SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16) == 0;
}

void RememberX11Window() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(WindowHandle, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        X11Display = info.info.x11.display;
        X11Window = info.info.x11.window;
    }
}

// The Motif window manager hints: which of the hint's fields count, then the functions and the
// decorations that the window manager is asked to offer.
constexpr long MotifFunctionsField = 1;
constexpr long MotifDecorationsField = 2;
constexpr long MotifMove = 4;
constexpr long MotifBorder = 2;
constexpr long MotifTitle = 8;

// Asks the window manager, before the window is mapped, for a caption and a border only: moving
// is all it may do, so no close, minimise or maximise button, no window menu and no sizing
// border. SDL offers only all decorations or none; most X11 window managers read these hints.
void AskForCaptionOnly() {
    if (X11Display == nullptr) {
        return;
    }
    const long hints[5] = {MotifFunctionsField | MotifDecorationsField, MotifMove,
                           MotifBorder | MotifTitle, 0, 0};
    const Atom motifHints = XInternAtom(X11Display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(X11Display, X11Window, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
}

// The window manager's frame is known only once the window is shown: then shrink the client
// area so that the outer rectangle is width by height, with its corner at the screen's.
void FitFrame(int32_t width, int32_t height) {
    SDL_PumpEvents();
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (SDL_GetWindowBordersSize(WindowHandle, &top, &left, &bottom, &right) != 0) {
        return; // no frame
    }
    FrameLeft = left;
    FrameTop = top;
    SDL_SetWindowSize(WindowHandle, width - left - right, height - top - bottom);
    SDL_SetWindowPosition(WindowHandle, left, top);
}

// Whether the next release of Alt is a system key (see JudgeSystemKey).
bool AltReleaseIsSystem = false;

// Acts on one event; false when the system asks the program to quit.
bool WindowProc(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        return event.window.event != SDL_WINDOWEVENT_CLOSE;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        const SystemKeyVerdict verdict =
            JudgeSystemKey(event.key.keysym.sym, event.key.keysym.mod, down, AltReleaseIsSystem);
        AltReleaseIsSystem = verdict.AltReleaseIsSystem;
        const int32_t code = VirtualKeyOf(event.key.keysym.sym);
        if (!verdict.IsSystem && code != NoVirtualKey) {
            SetKeyDown(code, down);
        }
        return true;
    }
    default:
        return true;
    }
}

// The window, shown, with its context current; false on failure, with the reason in Error.
bool OpenWindow(int32_t width, int32_t height, const char* title) {
    // When the X server goes away, Xlib's error path ends the program with a message and exit
    // code 1; without this a write to the dead socket would kill it silently with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", "OpenGL", 1);
    if (!InitVideo()) {
        return false;
    }
    if (!SetupPixelFormat()) {
        return Fail(SDL_GetError());
    }
    WindowHandle =
        SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (WindowHandle == nullptr) {
        return Fail(SDL_GetError());
    }
    RenderContext = SDL_GL_CreateContext(WindowHandle);
    if (RenderContext == nullptr || SDL_GL_MakeCurrent(WindowHandle, RenderContext) != 0) {
        return Fail(SDL_GetError());
    }
    for (const SDL_EventType unused : UnusedEvents) {
        SDL_EventState(unused, SDL_DISABLE);
    }
    SDL_SetEventFilter(KeepActedOn, nullptr);
    // Wait for the display where it can; where the driver refuses, run unpaced.
    if (SDL_GL_SetSwapInterval(1) != 0) {
        SDL_GL_SetSwapInterval(0);
    }
    RememberX11Window();
    AskForCaptionOnly();
    SDL_ShowWindow(WindowHandle);
    FitFrame(width, height);
    SDL_RaiseWindow(WindowHandle);
    SDL_SetWindowInputFocus(WindowHandle);
    glViewport(0, 0, width, height);
    return true;
}

} // namespace

bool InitWindow(int32_t width, int32_t height, const char* title) {
    // Before SDL opens the display: SDL's own handler passes errors on to the one it finds.
    HandlerBefore = XSetErrorHandler(OnXError);
    OpeningWindow = true;
    const bool opened = OpenWindow(width, height, title);
    if (opened && X11Display != nullptr) {
        XSync(X11Display, False); // the errors of the last requests arrive
    }
    OpeningWindow = false;
    // A failed step names itself (SDL words what GLX refused); an X error that came while every
    // step went well is the reason on its own.
    const std::string xError = XErrorReason();
    return opened && (xError.empty() || Fail(xError.c_str()));
}

const char* WindowError() {
    return Error.c_str();
}

bool PumpMessage() {
    SDL_Event event;
    return SDL_PollEvent(&event) == 0 || WindowProc(event);
}

// The pointer comes from the window system on every call, however it moved: X11's own answer
// follows warps and synthetic moves that SDL's global mouse state misses there.
void UpdateMousePos() {
    int x = 0;
    int y = 0;
    if (X11Display != nullptr) {
        ::Window root = 0;
        ::Window child = 0;
        int windowX = 0;
        int windowY = 0;
        unsigned int buttons = 0;
        XQueryPointer(X11Display, X11Window, &root, &child, &x, &y, &windowX, &windowY, &buttons);
    } else {
        SDL_GetGlobalMouseState(&x, &y);
    }
    int clientX = 0;
    int clientY = 0;
    SDL_GetWindowPosition(WindowHandle, &clientX, &clientY);
    MousePos = {x - (clientX - FrameLeft), y - (clientY - FrameTop)};
}

void SwapWindowBuffers() {
    SDL_GL_SwapWindow(WindowHandle);
}

int32_t ElapsedMs() {
    if constexpr (Still::Enabled) {
        return Still::ClockMs;
    }
    return CounterToMs(SDL_GetPerformanceCounter(), SDL_GetPerformanceFrequency());
}

} // namespace Host
