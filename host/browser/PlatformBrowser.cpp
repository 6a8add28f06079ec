// The platform layer in a browser, on Emscripten's HTML5 API and the page's Pointer Events: the
// page's canvas with a WebGL context is the window, its key events are queued, the pointer is
// kept and read each frame in the canvas's pixels, and the clock is the page's own. The page's
// buttons reach the layer through the functions it exports (QueueEscape and the frame controls),
// and so does its link (the seed at start-up, the cursor, the clock and the frames run).
#include "host/Host.h"
#include "host/Platform.h"
#include "host/Still.h"
#include "host/browser/Checks.h"
#include "host/browser/DomKeys.h"
#include "host/browser/FixedFunction.h"
#include "host/browser/FrameHooks.h"
#include "host/browser/Pointers.h"

#include <GLES2/gl2.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <string>
#include <string_view>
#include <utility>

// The canvas's box in the viewport, read again only once something may have moved it (the window
// resized, anything scrolled, the canvas or the page laid out to another size) or when asked
// afresh, as an event is, which may come before the browser has said so. Read every frame, it
// would make the browser lay the page out at once after each change of the page's words.
EM_JS(void, ReadCanvasBox, (double* box, int afresh), {
    if (afresh || !Module.canvasBox) {
        if (!Module.forgetCanvasBox) {
            Module.forgetCanvasBox = function() {
                Module.canvasBox = null;
            };
            window.addEventListener("resize", Module.forgetCanvasBox);
            document.addEventListener("scroll", Module.forgetCanvasBox,
                                      {capture : true, passive : true});
            var resized = new ResizeObserver(Module.forgetCanvasBox);
            resized.observe(Module.canvas);
            resized.observe(document.body);
        }
        var shown = Module.canvas.getBoundingClientRect();
        Module.canvasBox = new Float64Array([ shown.left, shown.top, shown.width, shown.height ]);
    }
    HEAPF64.set(Module.canvasBox, box >> 3);
});
EM_JS(void, FocusCanvas, (), { Module.canvas.focus({preventScroll : true}); });
// The page may watch the frames: Module.afterFrame, where it sets it, runs just after each frame
// that runs, and not after one that ends the program.
EM_JS(void, TellPageAfterFrame, (), {
    if (Module.afterFrame)
        Module.afterFrame();
});
// The page's seed, Module.startSeed = {high, low, linked}, in halves[0] and halves[1]: its link's
// (LinkedSeed), one it drew (DrawnSeed), or 0 for none, and halves are left alone.
EM_JS(int, ReadPageSeed, (uint32_t * halves), {
    var seed = Module.startSeed;
    if (!seed)
        return 0;
    HEAPU32[halves >> 2] = seed.high;
    HEAPU32[(halves >> 2) + 1] = seed.low;
    return seed.linked ? 2 : 1;
});
EM_JS(void, TellPageSeed, (uint32_t high, uint32_t low), {
    if (Module.seeded)
        Module.seeded(high >>> 0, low >>> 0);
});

// Every Pointer Event of the page goes to OnPointerEvent; a press that takes the cursor gets
// the pointer's capture, so that the canvas keeps its events wherever it goes until it lifts.
// Module.stopPointers takes the listener away again.
EM_JS(void, ListenToPointers, (), {
    var phases = {pointerdown : 0, pointermove : 1, pointerup : 2, pointercancel : 3};
    var devices = {mouse : 0, pen : 1, touch : 2};
    var canvas = Module.canvas;
    var listener = function(event) {
        var device = devices[event.pointerType] || 0;
        if (_OnPointerEvent(phases[event.type], event.pointerId, device, event.clientX,
                            event.clientY, event.target == canvas, event.buttons != 0)) {
            canvas.setPointerCapture(event.pointerId);
        }
    };
    var each = function(act) {
        Object.keys(phases).forEach(function(type) { act(type, listener); });
    };
    each(document.addEventListener.bind(document));
    Module.stopPointers = function() {
        each(document.removeEventListener.bind(document));
    };
});
EM_JS(void, StopListeningToPointers, (), {
    Module.stopPointers();
    delete Module.stopPointers;
});

namespace Host {

namespace {

constexpr const char* Canvas = "#canvas";
// What ReadPageSeed answers.
constexpr int DrawnSeed = 1;
constexpr int LinkedSeed = 2;
// How long unseen frames may run in one animation frame, so that the page keeps answering
// however many a link names.
constexpr double UnseenSliceMs = 8;

// A key event waiting for its frame; Code is NoVirtualKey for one that changes nothing.
struct KeyEvent {
    int32_t Code;
    bool Down;
};

// Everything the layer keeps between the browser's calls.
struct Page {
    int32_t Width = 0; // the drawing buffer's size, from InitWindow
    int32_t Height = 0;
    std::string Error;
    std::deque<KeyEvent> Pending;
    // Whether the next release of Alt is a system key (see JudgeSystemKey).
    bool AltReleaseIsSystem = false;
    Web::PointerState Pointer = Web::NoPointer;
    Point HeldPixel = {0, 0}; // where the cursor stays while Web::StaysPut(Pointer)
    bool (*Frame)() = nullptr;
    int (*End)() = nullptr;
    Web::FrameHooks Hooks = {};
    // While paused the animation frames go on but run no frame, except one for each Step.
    bool Paused = false;
    int32_t Steps = 0;
    void (*UnseenFrame)() = nullptr;
    // Frames run so far, shown or not; frames still to run unseen before the next one shown, the
    // last Watched of them between the page's hooks, as shown frames are.
    int32_t FramesRun = 0;
    int32_t Unseen = 0;
    int32_t Watched = 0;
    // The clock: the page's own moved on by ClockShift (modulo 2^32, as the counter's low bits
    // wrap), held at PinnedMs until the next frame shown has run; LastMs is its last reading.
    uint32_t ClockShift = 0;
    bool ClockPinned = false;
    int32_t PinnedMs = 0;
    int32_t LastMs = 0;
};

Page State;

bool Fail(std::string reason) {
    State.Error = std::move(reason);
    return false;
}

// Every key event takes its turn in the queue, as a posted message does on the desktop; a system
// key or one without a code takes its frame and changes nothing.
EM_BOOL OnKey(int eventType, const EmscriptenKeyboardEvent* event, void* /*unused*/) {
    const std::string_view code = event->code;
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    const SystemKeyVerdict verdict = Web::JudgeSystemKey(
        code, event->altKey != 0, event->ctrlKey != 0, down, State.AltReleaseIsSystem);
    State.AltReleaseIsSystem = verdict.AltReleaseIsSystem;
    State.Pending.push_back(
        {verdict.IsSystem ? Web::NoVirtualKey : Web::VirtualKeyOf(code, event->key), down});
    return Web::IsTakenKey(code) ? EM_TRUE : EM_FALSE;
}

void ListenToKeys(em_key_callback_func callback) {
    emscripten_set_keydown_callback(Canvas, nullptr, EM_FALSE, callback);
    emscripten_set_keyup_callback(Canvas, nullptr, EM_FALSE, callback);
}

// The end: the page's events stop reaching the layer, then the runtime ends at once, and the
// main loop with it. (Exit alone waits for the main loop to let the runtime go a frame later, and
// a cancelled main loop lets it go once more after a forced exit.)
void Exit(int code) {
    ListenToKeys(nullptr);
    StopListeningToPointers();
    emscripten_force_exit(code);
}

// The page's monotonic clock (performance.now, from the page's start) in microseconds.
int32_t PageClockMs() {
    constexpr double MicrosecondsPerMs = 1000;
    return CounterToMs(static_cast<uint64_t>(emscripten_get_now() * MicrosecondsPerMs), 1000000);
}

// The page's clock moved on by the shift a link gave.
int32_t ShiftedClockMs() {
    return static_cast<int32_t>(static_cast<uint32_t>(PageClockMs()) + State.ClockShift);
}

// The layer's hook just before a frame.
void BeforeFrame() {
    if (State.Hooks.Before != nullptr) {
        State.Hooks.Before();
    }
}

// The layer's explanation of the frame just run, then the page's hook, which reads it.
void AfterFrame() {
    if (State.Hooks.After != nullptr) {
        State.Hooks.After();
    }
    TellPageAfterFrame();
}

void CountFrame() {
    if (State.FramesRun < INT32_MAX) {
        ++State.FramesRun;
    }
}

// Unseen frames, for at most a slice of this animation frame.
void RunUnseenSlice() {
    const double until = emscripten_get_now() + UnseenSliceMs;
    while (State.Unseen > 0 && emscripten_get_now() < until) {
        const bool watched = State.Unseen <= State.Watched;
        if (watched) {
            BeforeFrame();
        }
        State.UnseenFrame();
        --State.Unseen;
        CountFrame();
        if (watched) {
            AfterFrame();
        }
    }
}

void OnAnimationFrame() {
    if (State.Unseen > 0) {
        RunUnseenSlice();
        return;
    }
    if (State.Paused) {
        if (State.Steps == 0) {
            return;
        }
        --State.Steps;
    }
    BeforeFrame();
    if (!State.Frame()) {
        Exit(State.End());
        return;
    }
    CountFrame();
    // The frame the link asked for has been shown: from here the clock counts on from it.
    if (State.ClockPinned) {
        State.ClockShift =
            static_cast<uint32_t>(State.PinnedMs) - static_cast<uint32_t>(PageClockMs());
        State.ClockPinned = false;
    }
    AfterFrame();
}

} // namespace

bool InitWindow(int32_t width, int32_t height, const char* title) {
    emscripten_set_window_title(title);
    if (emscripten_set_canvas_element_size(Canvas, width, height) != EMSCRIPTEN_RESULT_SUCCESS) {
        return Fail("the page has no canvas");
    }
    State.Width = width;
    State.Height = height;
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
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        return Fail("WebGL does not draw");
    }
    if (std::string why; !Web::InitFixedFunction(why)) {
        return Fail(why);
    }
    ListenToKeys(OnKey);
    ListenToPointers();
    FocusCanvas();
    glViewport(0, 0, width, height);
    return true;
}

const char* WindowError() {
    return State.Error.c_str();
}

bool PumpMessage() {
    if (!State.Pending.empty()) {
        const KeyEvent event = State.Pending.front();
        State.Pending.pop_front();
        if (event.Code != Web::NoVirtualKey) {
            SetKeyDown(event.Code, event.Down);
        }
    }
    return true;
}

namespace {

// The pointer from the canvas's corner, which stands for the window's outer corner, in the
// drawing buffer's pixels at whatever size the page shows the canvas; the canvas's box read
// afresh, or as last read while nothing has moved it.
Point PointerPixel(bool afresh) {
    Web::CanvasBox box = {};
    ReadCanvasBox(&box.Left, afresh ? 1 : 0);
    return Web::CanvasPixel(State.Pointer.X, State.Pointer.Y, box, State.Width, State.Height);
}

} // namespace

// A held cursor stays on its pixel of the canvas, also when the page scrolls under the pointer;
// until some pointer has moved over the page MousePos stays where it is.
void UpdateMousePos() {
    if (Web::StaysPut(State.Pointer)) {
        MousePos = State.HeldPixel;
    } else if (State.Pointer.Seen) {
        MousePos = PointerPixel(false);
    }
}

// The browser shows the frame when the animation frame returns, with what still waits drawn; a
// debug build first makes sure that no call of the frame left a WebGL error behind.
void SwapWindowBuffers() {
    Web::FinishFrame();
    Web::ExpectNoGlError("in the frame");
}

int RunFrames(bool (*frame)(), void (*unseenFrame)(), int (*end)()) {
    State.Frame = frame;
    State.UnseenFrame = unseenFrame;
    State.End = end;
    emscripten_set_main_loop(OnAnimationFrame, 0, EM_TRUE);
    return 0; // never reached: the browser runs the frames, and OnAnimationFrame ends the program
}

void Web::HookFrames(Web::FrameHooks hooks) {
    State.Hooks = hooks;
}

// The page's clock, moved on to where a link left it. It keeps counting while the frames are
// paused.
int32_t ElapsedMs() {
    const int32_t live = State.ClockPinned ? State.PinnedMs : ShiftedClockMs();
    State.LastMs = Still::Enabled ? Still::ClockMs : live;
    return State.LastMs;
}

// The link's seed where the page has one; else one the page drew, for the page's clock starts
// with the page and a seed from it would repeat from visit to visit (the still build keeps its
// own instead).
uint64_t StartSeed(uint64_t fresh) {
    uint32_t halves[2] = {};
    const int source = ReadPageSeed(halves);
    const bool taken = source == LinkedSeed || (source == DrawnSeed && !Still::Enabled);
    const uint64_t seed = taken ? uint64_t{halves[0]} << 32U | halves[1] : fresh;
    TellPageSeed(static_cast<uint32_t>(seed >> 32U), static_cast<uint32_t>(seed));
    return seed;
}

} // namespace Host

using Host::State;
namespace Web = Host::Web;

// What the page calls: the layer's side of its pointer listener and of its buttons.
extern "C" {

EMSCRIPTEN_KEEPALIVE int OnPointerEvent(int phase, int32_t id, int device, double x, double y,
                                        int onCanvas, int pressed) {
    const Web::PointerEvent event = {
        .Phase = static_cast<Web::PointerPhase>(phase),
        .Id = id,
        .Kind = static_cast<Web::Device>(device),
        .X = x,
        .Y = y,
        .OnCanvas = onCanvas != 0,
        .Pressed = pressed != 0,
    };
    const Web::PointerVerdict verdict = Web::FollowPointer(State.Pointer, event);
    const bool wasPut = Web::StaysPut(State.Pointer);
    State.Pointer = verdict.Next;
    if (!wasPut && Web::StaysPut(State.Pointer)) {
        State.HeldPixel = Host::PointerPixel(true); // held where it is now
    }
    return verdict.Capture ? 1 : 0;
}

// The page's arrow keys: the cursor held dx, dy buffer pixels from where it is, inside the
// canvas; a press carrying the cursor keeps it.
EMSCRIPTEN_KEEPALIVE void NudgeCursor(int32_t dx, int32_t dy) {
    if (State.Pointer.Contact != Web::NoContact) {
        return;
    }
    const Host::Point from = Web::StaysPut(State.Pointer) ? State.HeldPixel
                             : State.Pointer.Seen         ? Host::PointerPixel(true)
                                                          : Host::MousePos;
    State.HeldPixel = Web::Nudged(from, dx, dy, State.Width, State.Height);
    State.Pointer.Seen = true;
    State.Pointer.Held = true;
}

// The End button: Escape pressed and let go, through the key queue as the key itself goes, so
// that the program ends at its next test of the key table. Paused frames go on, or it never
// would.
EMSCRIPTEN_KEEPALIVE void QueueEscape() {
    State.Pending.push_back({Host::Vk::Escape, true});
    State.Pending.push_back({Host::Vk::Escape, false});
    State.Paused = false;
    State.Unseen = 0;
}

// Pause stops the frames, though not the clock: what turns with it jumps on Step and Resume.
// (Emscripten's own pause of the main loop would end the program.)
EMSCRIPTEN_KEEPALIVE void PauseFrames() {
    State.Paused = true;
    State.Steps = 0;
}

EMSCRIPTEN_KEEPALIVE void ResumeFrames() {
    State.Paused = false;
}

// While paused, one more frame, run at the next animation frame.
EMSCRIPTEN_KEEPALIVE void StepFrame() {
    if (State.Paused) {
        ++State.Steps;
    }
}

// What the page's link sets before the first frame. The cursor is held at (x, y), as a click
// holds it, so that a pointer passing over the page leaves the link's picture be until a click
// on the canvas lets the shape follow it again.
EMSCRIPTEN_KEEPALIVE void PlaceCursor(int32_t x, int32_t y) {
    Host::MousePos = {x, y};
    State.HeldPixel = Host::MousePos;
    State.Pointer.Seen = true;
    State.Pointer.Held = true;
}

// The clock reads ms in the next frame shown, and counts on from there.
EMSCRIPTEN_KEEPALIVE void SetClock(int32_t ms) {
    State.ClockPinned = true;
    State.PinnedMs = ms;
}

// So many frames run unseen before the next one shown, a slice of them each animation frame; the
// last watched of them between the page's hooks, for a layer that looks back over past frames.
EMSCRIPTEN_KEEPALIVE void RunUnseenFrames(int32_t frames, int32_t watched) {
    State.Unseen = std::max(frames, 0);
    State.Watched = std::clamp(watched, 0, State.Unseen);
}

// After the page has made the scene again as it stood framesRun frames in (an edit replays a
// stepped scene): the frames from there to those already run, run again unseen, the last watched
// of them between the page's hooks, so that a layer looking back sees the edited scene's frames.
EMSCRIPTEN_KEEPALIVE void RunFramesAgainFrom(int32_t framesRun, int32_t watched) {
    const int32_t target = State.FramesRun + State.Unseen;
    State.FramesRun = std::clamp(framesRun, 0, target);
    State.Unseen = target - State.FramesRun;
    State.Watched = std::clamp(watched, 0, State.Unseen);
}

// What the page's link keeps of the last frame: the frames run (FramesToRun of them still to run
// unseen), the clock as it read and the cursor it placed the shape at.
EMSCRIPTEN_KEEPALIVE int32_t FramesRun() {
    return State.FramesRun;
}

EMSCRIPTEN_KEEPALIVE int32_t FramesToRun() {
    return State.Unseen;
}

EMSCRIPTEN_KEEPALIVE int32_t ClockOfLastFrame() {
    return State.LastMs;
}

EMSCRIPTEN_KEEPALIVE int32_t CursorX() {
    return Host::MousePos.X;
}

EMSCRIPTEN_KEEPALIVE int32_t CursorY() {
    return Host::MousePos.Y;
}

} // extern "C"
