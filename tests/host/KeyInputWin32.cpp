// The Win32 layer's window, driven through SendInput: the system turns each injected key into
// the key or system-key messages that the window procedure sees.
#include "host/Platform.h"
#include "tests/host/KeyInput.h"

#include <windows.h>

namespace KeyInput {

namespace {

struct VirtualKey {
    WORD Code;
    bool Extended; // the right-hand Ctrl and Alt are extended keys
};

VirtualKey VirtualKeyOf(KeyCases::Key key) {
    using enum KeyCases::Key;
    switch (key) {
    case LeftCtrl:
        return {VK_LCONTROL, false};
    case RightCtrl:
        return {VK_RCONTROL, true};
    case LeftAlt:
        return {VK_LMENU, false};
    case RightAlt:
        return {VK_RMENU, true};
    case LeftShift:
        return {VK_LSHIFT, false};
    case Escape:
        return {VK_ESCAPE, false};
    case F10:
        return {VK_F10, false};
    case A:
        return {'A', false};
    }
    return {0, false};
}

} // namespace

bool OpenWindow(std::string& why) {
    if (!Host::InitWindow(640, 480, "Keys")) {
        why = Host::WindowError();
        return false;
    }
    return true;
}

void SendKey(KeyCases::Key key, bool down) {
    const VirtualKey virtualKey = VirtualKeyOf(key);
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey.Code;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey.Code, MAPVK_VK_TO_VSC));
    input.ki.dwFlags =
        (down ? 0 : KEYEVENTF_KEYUP) | (virtualKey.Extended ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &input, sizeof input);
}

void DeliverKeys() {
    MSG message = {};
    // SendInput queues its messages before it returns; TranslateMessage may add character ones.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE) != FALSE) {
        Host::PumpMessage();
    }
}

} // namespace KeyInput
