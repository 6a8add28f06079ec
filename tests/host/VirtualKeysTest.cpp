#include "host/sdl/VirtualKeys.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

namespace {

using Host::IsSystemKey;
using Host::NoVirtualKey;
using Host::VirtualKeyOf;

struct Translation {
    SDL_Keycode Key;
    int32_t Code;
};

TEST(VirtualKeys, NamedKeysHaveTheirWindowsCodes) {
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
        EXPECT_EQ(VirtualKeyOf(key), 'A' + (key - SDLK_a));
    }
    for (SDL_Keycode key = SDLK_0; key <= SDLK_9; ++key) {
        EXPECT_EQ(VirtualKeyOf(key), '0' + (key - SDLK_0));
    }
}

TEST(VirtualKeys, FunctionKeysRunFrom112) {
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
    for (const Host::VirtualKey& entry : Host::VirtualKeyTable) {
        EXPECT_GE(entry.Code, 0);
        EXPECT_LT(entry.Code, 256);
    }
}

TEST(VirtualKeys, AltAndF10AreSystemKeys) {
    EXPECT_TRUE(IsSystemKey(SDLK_F10, KMOD_NONE));
    EXPECT_TRUE(IsSystemKey(SDLK_ESCAPE, KMOD_LALT));
    EXPECT_TRUE(IsSystemKey(SDLK_a, KMOD_RALT));
    EXPECT_FALSE(IsSystemKey(SDLK_ESCAPE, KMOD_NONE));
    EXPECT_FALSE(IsSystemKey(SDLK_ESCAPE, KMOD_LSHIFT | KMOD_CTRL));
}

} // namespace
