/*
 * Checks how a browser's KeyboardEvent code and key strings become Windows virtual-key codes, and
 * which key events count as system keys. The translations are compared with the SDL layer's, so
 * that both hosts report one code for one physical key. JudgeSystemKey keeps no state between
 * calls here: it is given whether a release of Alt would be a system key and returns the new
 * answer, which the test must hand to the next call. IsTakenKey is checked apart from these, by
 * code alone.
 */
#include "host/browser/DomKeys.h"
#include "host/sdl/VirtualKeys.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace {

using Host::Web::JudgeSystemKey;
using Host::Web::NoVirtualKey;
using Host::Web::VirtualKeyOf;

// The same physical key as the SDL layer names it and as a browser's KeyboardEvent does.
struct SameKey {
    SDL_Keycode Sdl;
    std::string_view Code;
    std::string_view Key;
};

TEST(DomKeys, GiveTheCodesTheSdlLayerGivesForTheSameKeys) {
    // Some rows give a key text that differs from the plain key, as Shift would make it: KeyZ with
    // "Z" and Digit9 with "(" must still give the codes of SDLK_z and SDLK_9. The two Enter keys
    // have the same text and differ only in their code string.
    const SameKey keys[] = {
        {SDLK_ESCAPE, "Escape", "Escape"},
        {SDLK_RETURN, "Enter", "Enter"},
        {SDLK_KP_ENTER, "NumpadEnter", "Enter"},
        {SDLK_SPACE, "Space", " "},
        {SDLK_BACKSPACE, "Backspace", "Backspace"},
        {SDLK_TAB, "Tab", "Tab"},
        {SDLK_LEFT, "ArrowLeft", "ArrowLeft"},
        {SDLK_DOWN, "ArrowDown", "ArrowDown"},
        {SDLK_LSHIFT, "ShiftLeft", "Shift"},
        {SDLK_RCTRL, "ControlRight", "Control"},
        {SDLK_RALT, "AltRight", "Alt"},
        {SDLK_RGUI, "MetaRight", "Meta"},
        {SDLK_a, "KeyA", "a"},
        {SDLK_z, "KeyZ", "Z"},
        {SDLK_0, "Digit0", "0"},
        {SDLK_9, "Digit9", "("},
        {SDLK_F1, "F1", "F1"},
        {SDLK_F12, "F12", "F12"},
        {SDLK_F13, "F13", "F13"},
        {SDLK_F24, "F24", "F24"},
        {SDLK_KP_0, "Numpad0", "0"},
        {SDLK_KP_DIVIDE, "NumpadDivide", "/"},
        {SDLK_KP_PERIOD, "NumpadDecimal", "."},
        {SDLK_NUMLOCKCLEAR, "NumLock", "NumLock"},
        {SDLK_DELETE, "Delete", "Delete"},
        {SDLK_PAGEDOWN, "PageDown", "PageDown"},
        {SDLK_SEMICOLON, "Semicolon", ";"},
        {SDLK_QUOTE, "Quote", "'"},
        {SDLK_BACKQUOTE, "Backquote", "`"},
        {SDLK_RIGHTBRACKET, "BracketRight", "]"},
    };
    for (const SameKey& key : keys) {
        // Without this check a key that both layers lack could pass as an agreement between them.
        EXPECT_NE(Host::VirtualKeyOf(key.Sdl), Host::NoVirtualKey) << key.Code;
        EXPECT_EQ(VirtualKeyOf(key.Code, key.Key), Host::VirtualKeyOf(key.Sdl)) << key.Code;
    }
}

// The key text decides only when it is a Latin letter, so KeyQ typing "a" gives 'A'. With any
// other text the code string decides, which keeps KeyA usable on a layout without Latin letters
// and Digit1 a digit when its text is "!".
TEST(DomKeys, LettersFollowTheLayoutAndOtherKeysTheirPlace) {
    EXPECT_EQ(VirtualKeyOf("KeyQ", "a"), 'A');        // AZERTY: the key at Q types a
    EXPECT_EQ(VirtualKeyOf("KeyA", "\xD1\x84"), 'A'); // a Cyrillic layout: by the key's place
    EXPECT_EQ(VirtualKeyOf("Digit1", "!"), '1');      // shifted digits keep their code
    EXPECT_EQ(VirtualKeyOf("Minus", "-"), 189);
}

TEST(DomKeys, KeysOutsideTheTableHaveNoCode) {
    // Most of these are near misses of valid names: F0 and F25 lie just outside F1 to F24, "Key"
    // and "Digit" lack their last character, "KeyAB" and "Digit10" have one too many, and "escape"
    // differs from a known name only in case.
    const std::string_view codes[] = {
        "",    "Unidentified", "F0",    "F25",     "F100",           "Fn",
        "Key", "KeyAB",        "Digit", "Digit10", "MediaPlayPause", "escape"};
    for (const std::string_view code : codes) {
        EXPECT_EQ(VirtualKeyOf(code, "Unidentified"), NoVirtualKey) << code;
    }
}

// One key event as a browser reports it, modifiers as they stand after it, and the verdict due.
struct KeyEvent {
    std::string_view Code;
    bool Alt;
    bool Ctrl;
    bool Down;
    bool IsSystem;
};

// Events are judged in order, and the verdict on one can change that on a later one, so a sequence
// has to be kept whole and start from its first press.
struct KeySequence {
    std::string_view Name;
    std::vector<KeyEvent> Events;
};

TEST(DomKeys, SystemKeysFollowTheWindowsRule) {
    // In "Alt alone" the press is a system key and sets the flag, so the release is one too,
    // though Alt no longer stands among the modifiers. In "Alt+X" the press of X clears the flag,
    // and the same release of Alt becomes an ordinary key.
    const KeySequence sequences[] = {
        {"F10 alone", {{"F10", false, false, true, true}, {"F10", false, false, false, true}}},
        {"Alt alone",
         {{"AltLeft", true, false, true, true}, {"AltLeft", false, false, false, true}}},
        {"Ctrl+Alt+Escape",
         {{"ControlLeft", false, true, true, false},
          {"AltLeft", true, true, true, false},
          {"Escape", true, true, true, false},
          {"Escape", true, true, false, false},
          {"AltLeft", false, true, false, false},
          {"ControlLeft", false, false, false, false}}},
        // Once Ctrl is up Alt alone is held: the releases are system keys, but not Alt's own,
        // since Alt went down as an ordinary key.
        {"Ctrl+Alt+Escape letting go of Ctrl first",
         {{"ControlLeft", false, true, true, false},
          {"AltRight", true, true, true, false},
          {"Escape", true, true, true, false},
          {"ControlLeft", true, false, false, true},
          {"Escape", true, false, false, true},
          {"AltRight", false, false, false, false}}},
        // Another system key after Alt went down makes Alt's release an ordinary one.
        {"Alt+X",
         {{"AltLeft", true, false, true, true},
          {"KeyX", true, false, true, true},
          {"KeyX", true, false, false, true},
          {"AltLeft", false, false, false, false}}},
    };
    for (const KeySequence& sequence : sequences) {
        // Each sequence starts as if no Alt had gone down before it; a flag left from the last one
        // could change the first release of Alt.
        bool altReleaseIsSystem = false;
        for (std::size_t i = 0; i < sequence.Events.size(); ++i) {
            const KeyEvent& event = sequence.Events[i];
            const Host::SystemKeyVerdict verdict =
                JudgeSystemKey(event.Code, event.Alt, event.Ctrl, event.Down, altReleaseIsSystem);
            EXPECT_EQ(verdict.IsSystem, event.IsSystem) << sequence.Name << ", event " << i;
            // The flag must be carried over after every event, ordinary ones included, since the
            // next verdict may rest on it.
            altReleaseIsSystem = verdict.AltReleaseIsSystem;
        }
    }
}

TEST(DomKeys, ThePageKeepsOnlyTheKeysThatWouldScrollOrStopIt) {
    for (const std::string_view code : {"Escape", "Space", "ArrowUp", "PageDown", "End"}) {
        EXPECT_TRUE(Host::Web::IsTakenKey(code)) << code;
    }
    // These must be refused, among them Tab, F5, F11 and F12, which browsers use for moving the
    // focus, reloading, full screen and developer tools.
    for (const std::string_view code : {"Tab", "F5", "F11", "F12", "KeyR", "Enter", "Backspace"}) {
        EXPECT_FALSE(Host::Web::IsTakenKey(code)) << code;
    }
}

} // namespace
