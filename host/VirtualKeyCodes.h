// The Windows virtual-key codes that the key table is indexed by, named once for every platform
// layer's translation table (host/sdl/VirtualKeys.h, host/browser/DomKeys.h).
#pragma once

#include <cstdint>

namespace Host::Vk {

constexpr int32_t Backspace = 8;
constexpr int32_t Tab = 9;
constexpr int32_t Return = 13;
constexpr int32_t Shift = 16;
constexpr int32_t Control = 17;
constexpr int32_t Alt = 18;
constexpr int32_t Pause = 19;
constexpr int32_t CapsLock = 20;
constexpr int32_t Escape = 27;
constexpr int32_t Space = 32;
constexpr int32_t PageUp = 33;
constexpr int32_t PageDown = 34;
constexpr int32_t End = 35;
constexpr int32_t Home = 36;
constexpr int32_t Left = 37;
constexpr int32_t Up = 38;
constexpr int32_t Right = 39;
constexpr int32_t Down = 40;
constexpr int32_t PrintScreen = 44;
constexpr int32_t Insert = 45;
constexpr int32_t Delete = 46;
constexpr int32_t LeftWindows = 91;
constexpr int32_t RightWindows = 92;
constexpr int32_t Menu = 93;
// Numpad0 + n for the keypad's digit n, F1 + n - 1 for function key n (F1 to F24).
constexpr int32_t Numpad0 = 96;
constexpr int32_t Multiply = 106;
constexpr int32_t Add = 107;
constexpr int32_t Subtract = 109;
constexpr int32_t Decimal = 110;
constexpr int32_t Divide = 111;
constexpr int32_t F1 = 112;
constexpr int32_t NumLock = 144;
constexpr int32_t ScrollLock = 145;
// The punctuation keys of a US keyboard.
constexpr int32_t Semicolon = 186;
constexpr int32_t Equals = 187;
constexpr int32_t Comma = 188;
constexpr int32_t Minus = 189;
constexpr int32_t Period = 190;
constexpr int32_t Slash = 191;
constexpr int32_t Backquote = 192;
constexpr int32_t LeftBracket = 219;
constexpr int32_t Backslash = 220;
constexpr int32_t RightBracket = 221;
constexpr int32_t Quote = 222;

} // namespace Host::Vk
