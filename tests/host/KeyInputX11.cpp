// The SDL layer's window on an X server of the test's own, driven through XTest: the server
// sends the key events to the focused window as it does for a keyboard, and SDL reads them.
#include "host/Platform.h"
#include "tests/e2e/Desktop.h"
#include "tests/host/KeyInput.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <memory>
#include <set>

namespace KeyInput {

namespace {

std::unique_ptr<E2E::Desktop> Screen;
Display* Keyboard = nullptr; // the test's own connection, which presses the keys
Display* Layer = nullptr;    // SDL's connection, which receives them
std::set<KeyCases::Key> Held;

// A key's X name, and SDL's code for it.
struct KeyNames {
    const char* X;
    SDL_Keycode Sdl;
};

KeyNames NamesOf(KeyCases::Key key) {
    using enum KeyCases::Key;
    switch (key) {
    case LeftCtrl:
        return {"Control_L", SDLK_LCTRL};
    case RightCtrl:
        return {"Control_R", SDLK_RCTRL};
    case LeftAlt:
        return {"Alt_L", SDLK_LALT};
    case RightAlt:
        return {"Alt_R", SDLK_RALT};
    case LeftShift:
        return {"Shift_L", SDLK_LSHIFT};
    case Escape:
        return {"Escape", SDLK_ESCAPE};
    case F10:
        return {"F10", SDLK_F10};
    case A:
        return {"a", SDLK_a};
    }
    return {"", SDLK_UNKNOWN};
}

// A press of a held key is a repeat. The server ignores a second press through XTest, and it
// repeats no modifier key at all, so a repeat goes in as the event SDL makes of one.
void SendRepeat(SDL_Keycode key) {
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    event.key.state = SDL_PRESSED;
    event.key.repeat = 1;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.sym = key;
    event.key.keysym.mod = static_cast<uint16_t>(SDL_GetModState());
    SDL_PushEvent(&event);
}

} // namespace

bool OpenWindow(std::string& why) {
    Screen = std::make_unique<E2E::Desktop>();
    setenv("DISPLAY", Screen->DisplayName().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    Keyboard = XOpenDisplay(Screen->DisplayName().c_str());
    if (Keyboard == nullptr) {
        why = "cannot connect to " + Screen->DisplayName();
        return false;
    }
    if (!Host::InitWindow(640, 480, "Keys")) {
        why = Host::WindowError();
        return false;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        why = "SDL's window is not an X11 window";
        return false;
    }
    Layer = info.info.x11.display;
    // The server sends the keys to the window with the focus, which comes once it is mapped.
    for (int i = 0; i < 200; ++i) {
        ::Window focus = 0;
        int revert = 0;
        XGetInputFocus(Keyboard, &focus, &revert);
        if (focus == info.info.x11.window) {
            return true;
        }
        SDL_Delay(10);
        SDL_PumpEvents();
    }
    why = "the window did not get the keyboard focus";
    return false;
}

void SendKey(KeyCases::Key key, bool down) {
    const KeyNames names = NamesOf(key);
    if (down && Held.contains(key)) {
        SendRepeat(names.Sdl);
        return;
    }
    if (down) {
        Held.insert(key);
    } else {
        Held.erase(key);
    }
    const KeyCode code = XKeysymToKeycode(Keyboard, XStringToKeysym(names.X));
    XTestFakeKeyEvent(Keyboard, code, down ? True : False, CurrentTime);
    XSync(Keyboard, False);
}

void DeliverKeys() {
    // The server has sent the events of every request before it answers a later one: once SDL's
    // connection has had its answer, they are all in its queue.
    XSync(Layer, False);
    SDL_PumpEvents();
    while (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        Host::PumpMessage();
    }
}

} // namespace KeyInput
