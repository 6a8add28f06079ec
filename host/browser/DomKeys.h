// Browser keys (the DOM's KeyboardEvent.code and .key) as Windows virtual-key codes, the codes
// that the key table is indexed by; the same codes the SDL layer gives for the same keys.
#pragma once

#include "host/SystemKeys.h"
#include "host/VirtualKeyCodes.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace Host::Web {

// What VirtualKeyOf answers for a key that has no virtual-key code.
constexpr int32_t NoVirtualKey = -1;

struct DomKey {
    std::string_view Code;
    int32_t VirtualKey;
};

// The keys outside the runs KeyA to KeyZ, Digit0 to Digit9 and F1 to F24.
constexpr DomKey DomKeyTable[] = {
    {"Backspace", Vk::Backspace},
    {"Tab", Vk::Tab},
    {"Enter", Vk::Return},
    {"NumpadEnter", Vk::Return},
    {"ShiftLeft", Vk::Shift},
    {"ShiftRight", Vk::Shift},
    {"ControlLeft", Vk::Control},
    {"ControlRight", Vk::Control},
    {"AltLeft", Vk::Alt},
    {"AltRight", Vk::Alt},
    {"Pause", Vk::Pause},
    {"CapsLock", Vk::CapsLock},
    {"Escape", Vk::Escape},
    {"Space", Vk::Space},
    {"PageUp", Vk::PageUp},
    {"PageDown", Vk::PageDown},
    {"End", Vk::End},
    {"Home", Vk::Home},
    {"ArrowLeft", Vk::Left},
    {"ArrowUp", Vk::Up},
    {"ArrowRight", Vk::Right},
    {"ArrowDown", Vk::Down},
    {"PrintScreen", Vk::PrintScreen},
    {"Insert", Vk::Insert},
    {"Delete", Vk::Delete},
    {"MetaLeft", Vk::LeftWindows},
    {"MetaRight", Vk::RightWindows},
    {"ContextMenu", Vk::Menu},
    {"Numpad0", Vk::Numpad0},
    {"Numpad1", Vk::Numpad0 + 1},
    {"Numpad2", Vk::Numpad0 + 2},
    {"Numpad3", Vk::Numpad0 + 3},
    {"Numpad4", Vk::Numpad0 + 4},
    {"Numpad5", Vk::Numpad0 + 5},
    {"Numpad6", Vk::Numpad0 + 6},
    {"Numpad7", Vk::Numpad0 + 7},
    {"Numpad8", Vk::Numpad0 + 8},
    {"Numpad9", Vk::Numpad0 + 9},
    {"NumpadMultiply", Vk::Multiply},
    {"NumpadAdd", Vk::Add},
    {"NumpadSubtract", Vk::Subtract},
    {"NumpadDecimal", Vk::Decimal},
    {"NumpadDivide", Vk::Divide},
    {"NumLock", Vk::NumLock},
    {"ScrollLock", Vk::ScrollLock},
    {"Semicolon", Vk::Semicolon},
    {"Equal", Vk::Equals},
    {"Comma", Vk::Comma},
    {"Minus", Vk::Minus},
    {"Period", Vk::Period},
    {"Slash", Vk::Slash},
    {"Backquote", Vk::Backquote},
    {"BracketLeft", Vk::LeftBracket},
    {"Backslash", Vk::Backslash},
    {"BracketRight", Vk::RightBracket},
    {"Quote", Vk::Quote},
};

// The number after prefix in text, from first to last; -1 when text is not prefix and such a
// number.
constexpr int32_t NumberAfter(std::string_view text, std::string_view prefix, int32_t first,
                              int32_t last) {
    if (!text.starts_with(prefix) || text.size() == prefix.size() ||
        text.size() > prefix.size() + 2) {
        return -1;
    }
    int32_t number = 0;
    for (const char digit : text.substr(prefix.size())) {
        if (digit < '0' || digit > '9') {
            return -1;
        }
        number = number * 10 + (digit - '0');
    }
    return number >= first && number <= last ? number : -1;
}

// The virtual-key code of a browser key: a letter as the upper-case letter it types in the
// user's layout (as SDL's key codes follow the layout), otherwise by its place on the keyboard;
// digits as their ASCII codes, F1 to F24 as 112 to 135; NoVirtualKey for a key without a code.
constexpr int32_t VirtualKeyOf(std::string_view code, std::string_view key) {
    if (key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= 'A' && key[0] <= 'Z'))) {
        return key[0] >= 'a' ? key[0] - 'a' + 'A' : key[0];
    }
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
        return code[3];
    }
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
        return code[5];
    }
    if (const int32_t function = NumberAfter(code, "F", 1, 24); function > 0) {
        return Vk::F1 + function - 1;
    }
    for (const DomKey& entry : DomKeyTable) {
        if (entry.Code == code) {
            return entry.VirtualKey;
        }
    }
    return NoVirtualKey;
}

// The system-key verdict for a browser key event, alt and ctrl as the event reports them.
constexpr SystemKeyVerdict JudgeSystemKey(std::string_view code, bool alt, bool ctrl, bool down,
                                          bool altReleaseIsSystem) {
    return Host::JudgeSystemKey(VirtualKeyOf(code, ""), alt, ctrl, down, altReleaseIsSystem);
}

// Whether the page keeps a key from the browser: those whose default action would scroll the
// page under the canvas or stop the page. Every other key keeps its meaning in the browser.
constexpr bool IsTakenKey(std::string_view code) {
    constexpr std::string_view Taken[] = {"Escape",     "Space",     "ArrowLeft", "ArrowUp",
                                          "ArrowRight", "ArrowDown", "PageUp",    "PageDown",
                                          "Home",       "End"};
    return std::any_of(std::begin(Taken), std::end(Taken),
                       [code](std::string_view taken) { return taken == code; });
}

} // namespace Host::Web
