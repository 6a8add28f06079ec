// Which of the page's pointers places the cursor, and where: a mouse, or a pen held above the
// screen, wherever it is on the page, as the mouse on a desktop; a press that begins on the
// canvas (a finger, a pen, a mouse button) from its start to its lift, wherever it goes, and no
// other pointer meanwhile. A finger or pen pressed elsewhere scrolls or zooms the page and
// leaves the cursor alone. A click on the canvas holds the cursor where it lifts, so that the
// mouse can go to the page's buttons without carrying the shape along, until the next click on
// the canvas lets it follow again; a finger, which never hovers, holds it from every lift.
#pragma once

#include "host/Host.h"

#include <cmath>
#include <cstdint>

namespace Host::Web {

enum class Device { Mouse, Pen, Touch };

enum class PointerPhase { Down, Move, Up, Cancel };

// One Pointer Event as the page reports it.
struct PointerEvent {
    PointerPhase Phase;
    int32_t Id;
    Device Kind;
    double X; // CSS pixels from the viewport's top-left corner
    double Y;
    bool OnCanvas; // whether the event's target is the canvas
    bool Pressed;  // some button is down, or the pen or finger touches the screen
};

// What Contact holds when no press holds the cursor.
constexpr int32_t NoContact = -1;

// The cursor's source: its last place, the press that holds it, and whether it is held where
// it was last left (which a press under way changes only when it lifts).
struct PointerState {
    bool Seen; // false until some pointer has placed the cursor
    double X;
    double Y;
    int32_t Contact;
    bool Held;
};

constexpr PointerState NoPointer = {false, 0, 0, NoContact, false};

struct PointerVerdict {
    PointerState Next;
    bool Capture; // the canvas takes the pointer's events until it lifts
};

// Whether a pointer moves the cursor without being pressed.
constexpr bool Hovers(const PointerEvent& event) {
    return event.Kind == Device::Mouse || (event.Kind == Device::Pen && !event.Pressed);
}

// The state after event; a press that takes the cursor asks for the pointer's capture.
constexpr PointerVerdict FollowPointer(const PointerState& state, const PointerEvent& event) {
    const PointerState placed = {true, event.X, event.Y, state.Contact, state.Held};
    if (state.Contact != NoContact) {
        if (event.Id != state.Contact) {
            return {state, false}; // a second finger, or the mouse during a touch
        }
        switch (event.Phase) {
        case PointerPhase::Up: // a click lets a held cursor go only to a pointer that hovers
            return {{true, event.X, event.Y, NoContact, !(state.Held && Hovers(event))}, false};
        case PointerPhase::Cancel:
            return {{state.Seen, state.X, state.Y, NoContact, state.Held}, false};
        default:
            return {placed, false};
        }
    }
    if (event.Phase == PointerPhase::Down && event.OnCanvas) {
        return {{true, event.X, event.Y, event.Id, state.Held}, true};
    }
    if (Hovers(event) && !state.Held && event.Phase != PointerPhase::Cancel) {
        return {placed, false};
    }
    return {state, false};
}

// Whether the cursor stays where it was last left: held, and no press carrying it.
constexpr bool StaysPut(const PointerState& state) {
    return state.Held && state.Contact == NoContact;
}

// Where the canvas is shown, in CSS pixels from the viewport's top-left corner.
struct CanvasBox {
    double Left;
    double Top;
    double Width;
    double Height;
};

// The drawing buffer's pixel (of width by height) under a place in CSS pixels: the offset from
// the box's corner scaled by the buffer's size over the box's, which is exactly 1 where the
// canvas is shown at its own size, then rounded down. Unclamped: beside the canvas the pixel
// lies outside the buffer. A canvas not shown at all counts as shown at its own size.
inline Point CanvasPixel(double x, double y, const CanvasBox& box, int32_t width, int32_t height) {
    const double scaleX = box.Width > 0 ? width / box.Width : 1;
    const double scaleY = box.Height > 0 ? height / box.Height : 1;
    return {static_cast<int32_t>(std::floor((x - box.Left) * scaleX)),
            static_cast<int32_t>(std::floor((y - box.Top) * scaleY))};
}

// The buffer pixel dx, dy away from pixel from (of a buffer of width by height), kept inside the
// buffer, so that the keys bring a cursor left beside the canvas back onto it.
constexpr Point Nudged(Point from, int32_t dx, int32_t dy, int32_t width, int32_t height) {
    const auto inside = [](int64_t value, int32_t size) {
        return static_cast<int32_t>(value < 0 ? 0 : value >= size ? size - 1 : value);
    };
    return {inside(int64_t{from.X} + dx, width), inside(int64_t{from.Y} + dy, height)};
}

} // namespace Host::Web
