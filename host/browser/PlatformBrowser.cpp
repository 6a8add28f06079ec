// The platform layer in a browser, on Emscripten's HTML5 API: the page's canvas with a WebGL
// context is the window, its key events are queued, the pointer is polled and the clock is the
// page's own.
#include "host/Host.h"
#include "host/Platform.h"
#include "host/Still.h"
#include "host/browser/DomKeys.h"
#include "host/browser/FixedFunction.h"

#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>

// The canvas's top-left corner in the viewport, read afresh, as the window rectangle is.
EM_JS(double, CanvasLeft, (), { return Module.canvas.getBoundingClientRect().left; });
EM_JS(double, CanvasTop, (), { return Module.canvas.getBoundingClientRect().top; });
EM_JS(void, FocusCanvas, (), { Module.canvas.focus({preventScroll : true}); });
// The page may watch the frames: Module.beforeFrame and Module.afterFrame, where it sets them,
// run just before and just after each frame that runs, and not after one that ends the program.
EM_JS(void, TellPageBeforeFrame, (), {
    if (Module.beforeFrame)
        Module.beforeFrame();
});
EM_JS(void, TellPageAfterFrame, (), {
    if (Module.afterFrame)
        Module.afterFrame();
});

namespace Host {

namespace {

constexpr const char* Canvas = "#canvas";

std::string Error;

// A key event waiting for its frame; Code is NoVirtualKey for one that changes nothing.
struct KeyEvent {
    int32_t Code;
    bool Down;
};
std::deque<KeyEvent> Pending;
// Whether the next release of Alt is a system key (see JudgeSystemKey).
bool AltReleaseIsSystem = false;

// The pointer's last place in the page's viewport, from the last mouse event anywhere on it.
bool PointerSeen = false;
double PointerX = 0;
double PointerY = 0;

bool (*RunningFrame)() = nullptr;
int (*RunningEnd)() = nullptr;

bool Fail(const char* reason) {
    Error = reason;
    return false;
}

// Every key event takes its turn in the queue, as a posted message does on the desktop; a system
// key or one without a code takes its frame and changes nothing.
EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* event, void* /*unused*/) {
    const std::string_view code = event->code;
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    const SystemKeyVerdict verdict = Web::JudgeSystemKey(
        code, event->altKey != 0, event->ctrlKey != 0, down, AltReleaseIsSystem);
    AltReleaseIsSystem = verdict.AltReleaseIsSystem;
    Pending.push_back(
        {verdict.IsSystem ? Web::NoVirtualKey : Web::VirtualKeyOf(code, event->key), down});
    return Web::IsTakenKey(code) ? EM_TRUE : EM_FALSE;
}

// Only the place is kept, never an event: the frame reads it when it wants it.
EM_BOOL OnPointer(int /*eventType*/, const EmscriptenMouseEvent* event, void* /*unused*/) {
    PointerSeen = true;
    PointerX = static_cast<double>(event->clientX);
    PointerY = static_cast<double>(event->clientY);
    return EM_FALSE;
}

void OnAnimationFrame() {
    TellPageBeforeFrame();
    if (!RunningFrame()) {
        emscripten_cancel_main_loop();
        std::exit(RunningEnd());
    }
    TellPageAfterFrame();
}

} // namespace

bool InitWindow(int32_t width, int32_t height, const char* title) {
    emscripten_set_window_title(title);
    if (emscripten_set_canvas_element_size(Canvas, width, height) != EMSCRIPTEN_RESULT_SUCCESS) {
        return Fail("the page has no canvas");
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE; // the default clear colour has alpha 0: the page must not show
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE; // pixels as the desktop draws them
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(Canvas, &attributes);
    if (context <= 0) {
        return Fail("WebGL is not available");
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS ||
        !Web::InitFixedFunction()) {
        return Fail("WebGL does not draw");
    }
    emscripten_set_keydown_callback(Canvas, nullptr, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(Canvas, nullptr, EM_FALSE, OnKey);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE,
                                      OnPointer);
    emscripten_set_mousedown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE,
                                      OnPointer);
    FocusCanvas();
    glViewport(0, 0, width, height);
    return true;
}

const char* WindowError() {
    return Error.c_str();
}

bool PumpMessage() {
    if (!Pending.empty()) {
        const KeyEvent event = Pending.front();
        Pending.pop_front();
        if (event.Code != Web::NoVirtualKey) {
            SetKeyDown(event.Code, event.Down);
        }
    }
    return true;
}

// The pointer from the canvas's corner, which stands for the window's outer corner; a pointer
// that has never moved over the page leaves MousePos where it is.
void UpdateMousePos() {
    if (PointerSeen) {
        MousePos = {static_cast<int32_t>(std::floor(PointerX - CanvasLeft())),
                    static_cast<int32_t>(std::floor(PointerY - CanvasTop()))};
    }
}

// The browser shows the frame when the animation frame returns.
void SwapWindowBuffers() {}

int RunFrames(bool (*frame)(), int (*end)()) {
    RunningFrame = frame;
    RunningEnd = end;
    emscripten_set_main_loop(OnAnimationFrame, 0, EM_TRUE);
    return 0; // never reached: the browser runs the frames, and OnAnimationFrame ends the program
}

// The page's monotonic clock (performance.now, from the page's start) in microseconds.
int32_t ElapsedMs() {
    if constexpr (Still::Enabled) {
        return Still::ClockMs;
    }
    constexpr double MicrosecondsPerMs = 1000;
    return CounterToMs(static_cast<uint64_t>(emscripten_get_now() * MicrosecondsPerMs), 1000000);
}

} // namespace Host
