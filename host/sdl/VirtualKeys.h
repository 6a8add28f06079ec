// SDL keys as Windows virtual-key codes, the codes that the key table is indexed by.
#pragma once

#include "host/SystemKeys.h"
#include "host/VirtualKeyCodes.h"

#include <SDL2/SDL_keycode.h>

#include <cstdint>

namespace Host {

// What VirtualKeyOf answers for a key that has no virtual-key code.
constexpr int32_t NoVirtualKey = -1;

struct VirtualKey {
    SDL_Keycode Key;
    int32_t Code;
};

// The keys outside the contiguous runs of letters, digits, F1 to F12 and F13 to F24.
constexpr VirtualKey VirtualKeyTable[] = {
    {SDLK_BACKSPACE, Vk::Backspace},
    {SDLK_TAB, Vk::Tab},
    {SDLK_RETURN, Vk::Return},
    {SDLK_KP_ENTER, Vk::Return},
    {SDLK_LSHIFT, Vk::Shift},
    {SDLK_RSHIFT, Vk::Shift},
    {SDLK_LCTRL, Vk::Control},
    {SDLK_RCTRL, Vk::Control},
    {SDLK_LALT, Vk::Alt},
    {SDLK_RALT, Vk::Alt},
    {SDLK_PAUSE, Vk::Pause},
    {SDLK_CAPSLOCK, Vk::CapsLock},
    {SDLK_ESCAPE, Vk::Escape},
    {SDLK_SPACE, Vk::Space},
    {SDLK_PAGEUP, Vk::PageUp},
    {SDLK_PAGEDOWN, Vk::PageDown},
    {SDLK_END, Vk::End},
    {SDLK_HOME, Vk::Home},
    {SDLK_LEFT, Vk::Left},
    {SDLK_UP, Vk::Up},
    {SDLK_RIGHT, Vk::Right},
    {SDLK_DOWN, Vk::Down},
    {SDLK_PRINTSCREEN, Vk::PrintScreen},
    {SDLK_INSERT, Vk::Insert},
    {SDLK_DELETE, Vk::Delete},
    {SDLK_LGUI, Vk::LeftWindows},
    {SDLK_RGUI, Vk::RightWindows},
    {SDLK_APPLICATION, Vk::Menu},
    {SDLK_KP_0, Vk::Numpad0},
    {SDLK_KP_1, Vk::Numpad0 + 1},
    {SDLK_KP_2, Vk::Numpad0 + 2},
    {SDLK_KP_3, Vk::Numpad0 + 3},
    {SDLK_KP_4, Vk::Numpad0 + 4},
    {SDLK_KP_5, Vk::Numpad0 + 5},
    {SDLK_KP_6, Vk::Numpad0 + 6},
    {SDLK_KP_7, Vk::Numpad0 + 7},
    {SDLK_KP_8, Vk::Numpad0 + 8},
    {SDLK_KP_9, Vk::Numpad0 + 9},
    {SDLK_KP_MULTIPLY, Vk::Multiply},
    {SDLK_KP_PLUS, Vk::Add},
    {SDLK_KP_MINUS, Vk::Subtract},
    {SDLK_KP_PERIOD, Vk::Decimal},
    {SDLK_KP_DIVIDE, Vk::Divide},
    {SDLK_NUMLOCKCLEAR, Vk::NumLock},
    {SDLK_SCROLLLOCK, Vk::ScrollLock},
    {SDLK_SEMICOLON, Vk::Semicolon},
    {SDLK_EQUALS, Vk::Equals},
    {SDLK_COMMA, Vk::Comma},
    {SDLK_MINUS, Vk::Minus},
    {SDLK_PERIOD, Vk::Period},
    {SDLK_SLASH, Vk::Slash},
    {SDLK_BACKQUOTE, Vk::Backquote},
    {SDLK_LEFTBRACKET, Vk::LeftBracket},
    {SDLK_BACKSLASH, Vk::Backslash},
    {SDLK_RIGHTBRACKET, Vk::RightBracket},
    {SDLK_QUOTE, Vk::Quote},
};

// The virtual-key code of an SDL key: letters and digits as their upper-case ASCII codes,
// F1 to F24 as 112 to 135; NoVirtualKey for a key without a code.
constexpr int32_t VirtualKeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return 'A' + (key - SDLK_a);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return '0' + (key - SDLK_0);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return Vk::F1 + (key - SDLK_F1);
    }
    if (key >= SDLK_F13 && key <= SDLK_F24) {
        return Vk::F1 + 12 + (key - SDLK_F13);
    }
    for (const VirtualKey& entry : VirtualKeyTable) {
        if (entry.Key == key) {
            return entry.Code;
        }
    }
    return NoVirtualKey;
}

// The system-key verdict for an SDL key event, modifiers as they stand after it.
constexpr SystemKeyVerdict JudgeSystemKey(SDL_Keycode key, uint16_t modifiers, bool down,
                                          bool altReleaseIsSystem) {
    return JudgeSystemKey(VirtualKeyOf(key), (modifiers & KMOD_ALT) != 0,
                          (modifiers & KMOD_CTRL) != 0, down, altReleaseIsSystem);
}

} // namespace Host
