/*
 * Checks the SDL layer's translation of key codes into Windows virtual-key codes, and its rule for
 * system keys. The first tests look up single keys and the bounds of the whole table. The later
 * ones give JudgeSystemKey one event at a time, together with the modifiers after it and the flag
 * that tells whether a release of Alt would be a system key. No state passes from row to row.
 */
#include "host/sdl/VirtualKeys.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

namespace {

using Host::NoVirtualKey;
using Host::VirtualKeyOf;

struct Translation {
    SDL_Keycode Key;
    int32_t Code;
};

TEST(VirtualKeys, NamedKeysHaveTheirWindowsCodes) {
    // Different keys may share a code: Return and the keypad's Enter are both 13, and Shift and
    // Ctrl get the codes that do not tell left from right.
    const Translation translations[] = {
        {SDLK_ESCAPE, 27},   {SDLK_RETURN, 13}, {SDLK_SPACE, 32},  {SDLK_TAB, 9},
        {SDLK_BACKSPACE, 8}, {SDLK_LEFT, 37},   {SDLK_UP, 38},     {SDLK_RIGHT, 39},
        {SDLK_DOWN, 40},     {SDLK_F1, 112},    {SDLK_F10, 121},   {SDLK_F12, 123},
        {SDLK_LSHIFT, 16},   {SDLK_RCTRL, 17},  {SDLK_DELETE, 46}, {SDLK_KP_0, 96},
        {SDLK_KP_ENTER, 13},
    };
    for (const Translation& t : translations) {
        EXPECT_EQ(VirtualKeyOf(t.Key), t.Code) << SDL_GetKeyName(t.Key);
    }
}

TEST(VirtualKeys, LettersAndDigitsAreUpperCaseAscii) {
    for (SDL_Keycode key = SDLK_a; key <= SDLK_z; ++key) {
        // SDL's letter codes are the lower-case ASCII ones, so SDLK_c, two after SDLK_a, must give
        // 'C', 67.
        EXPECT_EQ(VirtualKeyOf(key), 'A' + (key - SDLK_a));
    }
    for (SDL_Keycode key = SDLK_0; key <= SDLK_9; ++key) {
        EXPECT_EQ(VirtualKeyOf(key), '0' + (key - SDLK_0));
    }
}

TEST(VirtualKeys, FunctionKeysRunFrom112) {
    // The keys are listed one by one because SDL's codes for F12 and F13 are not neighbours, while
    // the Windows codes run without a gap from 112 to 135.
    const SDL_Keycode keys[] = {SDLK_F1,  SDLK_F2,  SDLK_F3,  SDLK_F4,  SDLK_F5,  SDLK_F6,
                                SDLK_F7,  SDLK_F8,  SDLK_F9,  SDLK_F10, SDLK_F11, SDLK_F12,
                                SDLK_F13, SDLK_F14, SDLK_F15, SDLK_F16, SDLK_F17, SDLK_F18,
                                SDLK_F19, SDLK_F20, SDLK_F21, SDLK_F22, SDLK_F23, SDLK_F24};
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(VirtualKeyOf(keys[i]), 112 + i) << SDL_GetKeyName(keys[i]);
    }
}

TEST(VirtualKeys, KeysWithoutACodeAreIgnored) {
    for (const SDL_Keycode key :
         {SDLK_UNKNOWN, SDLK_MODE, SDLK_KP_EQUALSAS400, SDLK_BRIGHTNESSUP}) {
        EXPECT_EQ(VirtualKeyOf(key), NoVirtualKey) << key;
    }
}

TEST(VirtualKeys, EveryCodeFitsTheKeyTable) {
    // Host::SetKeyDown ignores codes outside 0 to 255, so a key with such a code could never show
    // as down.
    for (const Host::VirtualKey& entry : Host::VirtualKeyTable) {
        EXPECT_GE(entry.Code, 0);
        EXPECT_LT(entry.Code, 256);
    }
}

struct Judgement {
    SDL_Keycode Key;
    uint16_t Modifiers; // as they stand after the event
    bool Down;
    bool AltReleaseIsSystem; // before the event
    Host::SystemKeyVerdict Expected;
};

TEST(VirtualKeys, AltWithoutCtrlAndF10AreSystemKeys) {
    // The expected pair is the verdict and the flag after the event. A system key other than a
    // press of Alt clears the flag, as Escape under Alt does; an ordinary key keeps it, as Escape
    // under Ctrl and Alt does. A press of Alt without Ctrl sets it.
    const Judgement judgements[] = {
        {SDLK_F10, KMOD_NONE, true, false, {true, false}},
        {SDLK_F10, KMOD_LCTRL, false, true, {true, false}},
        {SDLK_ESCAPE, KMOD_LALT, true, true, {true, false}},
        {SDLK_a, KMOD_RALT | KMOD_LSHIFT, false, false, {true, false}},
        {SDLK_LALT, KMOD_LALT, true, false, {true, true}},
        {SDLK_RALT, KMOD_LALT | KMOD_RALT, true, false, {true, true}},
        {SDLK_ESCAPE, KMOD_NONE, true, false, {false, false}},
        {SDLK_ESCAPE, KMOD_LSHIFT | KMOD_CTRL, true, false, {false, false}},
        {SDLK_ESCAPE, KMOD_LCTRL | KMOD_LALT, true, true, {false, true}},
        {SDLK_LALT, KMOD_RCTRL | KMOD_LALT, true, false, {false, false}},
        {SDLK_LCTRL, KMOD_LCTRL | KMOD_RALT, true, true, {false, true}},
        {SDLK_LCTRL, KMOD_RALT, false, true, {true, false}},
    };
    for (const Judgement& j : judgements) {
        const Host::SystemKeyVerdict verdict =
            Host::JudgeSystemKey(j.Key, j.Modifiers, j.Down, j.AltReleaseIsSystem);
        EXPECT_EQ(verdict.IsSystem, j.Expected.IsSystem) << SDL_GetKeyName(j.Key) << j.Down;
        EXPECT_EQ(verdict.AltReleaseIsSystem, j.Expected.AltReleaseIsSystem)
            << SDL_GetKeyName(j.Key) << j.Down;
    }
}

TEST(VirtualKeys, AReleaseOfAltIsASystemKeyOnlyWhileItsPressStillCounts) {
    for (const SDL_Keycode alt : {SDLK_LALT, SDLK_RALT}) {
        // For a release of Alt the modifiers do not matter, only the flag. With the right Alt
        // still held and the flag off the release is ordinary, though another key's release would
        // be a system key then.
        for (const uint16_t modifiers : {KMOD_NONE, KMOD_LCTRL, KMOD_RALT}) {
            EXPECT_TRUE(Host::JudgeSystemKey(alt, modifiers, false, true).IsSystem);
            // The release uses the flag up, so one press of Alt does not count for two releases.
            EXPECT_FALSE(Host::JudgeSystemKey(alt, modifiers, false, true).AltReleaseIsSystem);
            EXPECT_FALSE(Host::JudgeSystemKey(alt, modifiers, false, false).IsSystem);
        }
    }
}

} // namespace
