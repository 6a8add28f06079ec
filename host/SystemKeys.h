// Which key events are what Windows calls system keys, which leave the key table alone there.
// Every platform layer judges its keys by this one rule, on virtual-key codes.
#pragma once

#include "host/VirtualKeyCodes.h"

#include <cstdint>

namespace Host {

// What Windows answers for one key event: whether it is a system key, and whether the next
// release of Alt will be one.
struct SystemKeyVerdict {
    bool IsSystem;
    bool AltReleaseIsSystem;
};

// Windows' rule for a key event, alt and ctrl as they stand after it: F10, and any key while Alt
// is held without Ctrl, are system keys (Ctrl with Alt is how AltGr and Ctrl+Alt shortcuts reach
// programs). A release of Alt is one when Alt went down as a system key and no other system key
// came since; altReleaseIsSystem carries that from event to event, false at the start.
constexpr SystemKeyVerdict JudgeSystemKey(int32_t virtualKey, bool alt, bool ctrl, bool down,
                                          bool altReleaseIsSystem) {
    const bool isAlt = virtualKey == Vk::Alt;
    if (isAlt && !down) {
        return {altReleaseIsSystem, false};
    }
    const bool isSystem = virtualKey == Vk::F1 + 9 || (alt && !ctrl);
    return {isSystem, isSystem ? isAlt : altReleaseIsSystem};
}

} // namespace Host
