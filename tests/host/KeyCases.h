// Key presses and releases with the key table expected after each, one table for every platform
// layer. The answers are those of the Win32 layer under Wine: a key is a system key, which leaves
// the table alone, while Alt is held without Ctrl, and F10 always; a release of Alt is one when
// Alt went down as a system key and no other system key came since.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace KeyCases {

// The physical keys the cases press; each layer's test knows how to press them.
enum class Key { LeftCtrl, RightCtrl, LeftAlt, RightAlt, LeftShift, Escape, F10, A };

struct Step {
    Key Pressed;
    bool Down;
    std::vector<int32_t> KeysDown; // the entries of the key table set after the step
};

struct KeyCase {
    std::string Name;
    std::vector<Step> Steps;
};

// The virtual-key codes the table shows.
constexpr int32_t VkShift = 16;
constexpr int32_t VkCtrl = 17;
constexpr int32_t VkAlt = 18;
constexpr int32_t VkEscape = 27;
constexpr int32_t VkA = 65;

// A press (+) or a release (-) of a key, and what the table holds then.
inline Step Press(Key key, std::vector<int32_t> down) {
    return {key, true, std::move(down)};
}
inline Step Release(Key key, std::vector<int32_t> down) {
    return {key, false, std::move(down)};
}

inline const std::vector<KeyCase>& AllCases() {
    using enum Key;
    static const std::vector<KeyCase> cases = {
        {"EscapeAlone", {Press(Escape, {VkEscape}), Release(Escape, {})}},
        {"ShiftEscape",
         {Press(LeftShift, {VkShift}), Press(Escape, {VkShift, VkEscape}),
          Release(Escape, {VkShift}), Release(LeftShift, {})}},
        {"CtrlAltEscape",
         {Press(LeftCtrl, {VkCtrl}), Press(LeftAlt, {VkCtrl, VkAlt}),
          Press(Escape, {VkCtrl, VkAlt, VkEscape}), Release(Escape, {VkCtrl, VkAlt}),
          Release(LeftAlt, {VkCtrl}), Release(LeftCtrl, {})}},
        // Once Ctrl is up, Alt alone is held: the releases become system keys and stay set.
        {"CtrlAltEscapeLettingGoOfCtrlFirst",
         {Press(LeftCtrl, {VkCtrl}), Press(LeftAlt, {VkCtrl, VkAlt}),
          Press(Escape, {VkCtrl, VkAlt, VkEscape}), Release(LeftCtrl, {VkCtrl, VkAlt, VkEscape}),
          Release(Escape, {VkCtrl, VkAlt, VkEscape}), Release(LeftAlt, {VkCtrl, VkEscape})}},
        {"RightCtrlRightAltEscape",
         {Press(RightCtrl, {VkCtrl}), Press(RightAlt, {VkCtrl, VkAlt}),
          Press(Escape, {VkCtrl, VkAlt, VkEscape}), Release(Escape, {VkCtrl, VkAlt}),
          Release(RightAlt, {VkCtrl}), Release(RightCtrl, {})}},
        {"AltAlone", {Press(LeftAlt, {}), Release(LeftAlt, {})}},
        {"RightAltAlone", {Press(RightAlt, {}), Release(RightAlt, {})}},
        {"AltEscape",
         {Press(LeftAlt, {}), Press(Escape, {}), Release(Escape, {}), Release(LeftAlt, {})}},
        {"RightAltEscape",
         {Press(RightAlt, {}), Press(Escape, {}), Release(Escape, {}), Release(RightAlt, {})}},
        {"ShiftAltEscape",
         {Press(LeftShift, {VkShift}), Press(LeftAlt, {VkShift}), Press(Escape, {VkShift}),
          Release(Escape, {VkShift}), Release(LeftAlt, {VkShift}), Release(LeftShift, {})}},
        // Alt went down as a system key, so it stays out of the table; Ctrl, let go while Alt
        // is held alone, stays in it.
        {"AltThenCtrlEscape",
         {Press(LeftAlt, {}), Press(LeftCtrl, {VkCtrl}), Press(Escape, {VkCtrl, VkEscape}),
          Release(Escape, {VkCtrl}), Release(LeftCtrl, {VkCtrl}), Release(LeftAlt, {VkCtrl})}},
        {"AltThenCtrlLettingGoOfAltFirst",
         {Press(LeftAlt, {}), Press(LeftCtrl, {VkCtrl}), Release(LeftAlt, {VkCtrl}),
          Release(LeftCtrl, {})}},
        {"RightAltThenLeftCtrlEscape",
         {Press(RightAlt, {}), Press(LeftCtrl, {VkCtrl}), Press(Escape, {VkCtrl, VkEscape}),
          Release(Escape, {VkCtrl}), Release(LeftCtrl, {VkCtrl}), Release(RightAlt, {VkCtrl})}},
        {"CtrlThenAltLettingGoOfAltFirst",
         {Press(LeftCtrl, {VkCtrl}), Press(LeftAlt, {VkCtrl, VkAlt}), Release(LeftAlt, {VkCtrl}),
          Release(LeftCtrl, {})}},
        {"CtrlThenAltLettingGoOfCtrlFirst",
         {Press(LeftCtrl, {VkCtrl}), Press(LeftAlt, {VkCtrl, VkAlt}),
          Release(LeftCtrl, {VkCtrl, VkAlt}), Release(LeftAlt, {VkCtrl})}},
        // Alt repeating once Ctrl is up goes down again as a system key: its release is one too.
        {"AltRepeatingAfterCtrlIsLetGo",
         {Press(LeftCtrl, {VkCtrl}), Press(LeftAlt, {VkCtrl, VkAlt}),
          Release(LeftCtrl, {VkCtrl, VkAlt}), Press(LeftAlt, {VkCtrl, VkAlt}),
          Release(LeftAlt, {VkCtrl, VkAlt})}},
        // The press of the right Alt under Ctrl is an ordinary key and does not undo the left
        // Alt's system press: the right Alt's release is a system key.
        {"LeftAltCtrlRightAlt",
         {Press(LeftAlt, {}), Press(LeftCtrl, {VkCtrl}), Press(RightAlt, {VkCtrl, VkAlt}),
          Release(RightAlt, {VkCtrl, VkAlt}), Release(LeftCtrl, {VkCtrl, VkAlt}),
          Release(LeftAlt, {VkCtrl})}},
        {"BothAlts",
         {Press(LeftAlt, {}), Press(RightAlt, {}), Release(LeftAlt, {}), Press(Escape, {}),
          Release(Escape, {}), Release(RightAlt, {})}},
        {"LetterThenAlt",
         {Press(A, {VkA}), Press(LeftAlt, {VkA}), Release(A, {VkA}), Release(LeftAlt, {VkA})}},
        {"AltLetterLettingGoOfAltFirst",
         {Press(LeftAlt, {}), Press(A, {}), Release(LeftAlt, {}), Release(A, {})}},
        {"EscapeRepeatingUnderAlt",
         {Press(Escape, {VkEscape}), Press(LeftAlt, {VkEscape}), Press(Escape, {VkEscape}),
          Release(LeftAlt, {VkEscape}), Release(Escape, {})}},
        {"F10Alone", {Press(F10, {}), Release(F10, {})}},
        {"CtrlF10",
         {Press(LeftCtrl, {VkCtrl}), Press(F10, {VkCtrl}), Release(F10, {VkCtrl}),
          Release(LeftCtrl, {})}},
        {"CtrlAltF10",
         {Press(LeftCtrl, {VkCtrl}), Press(LeftAlt, {VkCtrl, VkAlt}), Press(F10, {VkCtrl, VkAlt}),
          Release(F10, {VkCtrl, VkAlt}), Release(LeftAlt, {VkCtrl}), Release(LeftCtrl, {})}},
    };
    return cases;
}

inline const char* NameOf(Key key) {
    constexpr const char* names[] = {"LeftCtrl",  "RightCtrl", "LeftAlt", "RightAlt",
                                     "LeftShift", "Escape",    "F10",     "A"};
    return names[static_cast<int>(key)];
}

// How a case appears in test listings: its name.
inline void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.Name;
}

} // namespace KeyCases
