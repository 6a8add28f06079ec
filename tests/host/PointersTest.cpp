/*
 * Checks how the browser host makes one cursor out of mouse, touch and pen events, and how page
 * coordinates become pixels of the drawing buffer. Expect passes a sequence of events through
 * FollowPointer, giving each call the state the last one returned, so a row's result depends on
 * the rows above it. CanvasPixel needs no such state and is checked with single points.
 */
#include "host/browser/Pointers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using Host::Web::CanvasBox;
using Host::Web::CanvasPixel;
using Host::Web::Device;
using Host::Web::FollowPointer;
using Host::Web::NoContact;
using Host::Web::NoPointer;
using Host::Web::PointerEvent;
using Host::Web::PointerPhase;
using Host::Web::PointerState;

constexpr PointerPhase Down = PointerPhase::Down;
constexpr PointerPhase Move = PointerPhase::Move;
constexpr PointerPhase Up = PointerPhase::Up;
constexpr PointerPhase Cancel = PointerPhase::Cancel;

// One event of a sequence and what the cursor's source is after it.
struct Step {
    // The rows give an event as phase, pointer id, device, X, Y, whether it is over the canvas and
    // whether it is pressed.
    PointerEvent Event;
    // True only for the event that begins a hold on the canvas. Later moves of the held pointer,
    // and a second finger's press during the hold, expect false.
    bool Capture;
    PointerState After;
};

void Expect(const std::vector<Step>& steps) {
    PointerState state = NoPointer;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Adds the step's index, counted from zero, to each failure message below.
        SCOPED_TRACE(i);
        const auto [next, capture] = FollowPointer(state, steps[i].Event);
        EXPECT_EQ(capture, steps[i].Capture);
        EXPECT_EQ(next.Seen, steps[i].After.Seen);
        EXPECT_EQ(next.X, steps[i].After.X);
        EXPECT_EQ(next.Y, steps[i].After.Y);
        EXPECT_EQ(next.Contact, steps[i].After.Contact);
        // The state FollowPointer returned goes on, not the expected one, so one wrong step can
        // make later ones fail too; the first failure is the one to start from.
        state = next;
    }
}

TEST(Pointers, TheMouseIsTheCursorAnywhereOnThePageAndHoldsItFromAPressOnTheCanvas) {
    const Device mouse = Device::Mouse;
    // The press at (710, 5) is off the canvas: it moves the cursor but leaves Contact at
    // NoContact. The press at (30, 40) is on it, so Contact becomes the mouse's id, 1, and stays
    // so outside the canvas until the release.
    Expect({
        {{Move, 1, mouse, 700, -20, false, false}, false, {true, 700, -20, NoContact}},
        {{Down, 1, mouse, 710, 5, false, true}, false, {true, 710, 5, NoContact}},
        {{Up, 1, mouse, 712, 5, false, false}, false, {true, 712, 5, NoContact}},
        {{Down, 1, mouse, 30, 40, true, true}, true, {true, 30, 40, 1}},
        {{Move, 1, mouse, -50, 900, false, true}, false, {true, -50, 900, 1}},
        {{Up, 1, mouse, -60, 910, false, false}, false, {true, -60, 910, NoContact}},
    });
}

TEST(Pointers, AFingerOnTheCanvasHoldsTheCursorPastItsEdgeBeforeAnyOtherFinger) {
    const Device touch = Device::Touch;
    // While finger 7 is the contact, events of finger 8 and even of the mouse leave the position
    // as it was. The release is taken at its own place, (810, -35), and only then can a new press
    // take over.
    Expect({
        {{Down, 7, touch, 100, 100, true, true}, true, {true, 100, 100, 7}},
        {{Down, 8, touch, 300, 200, true, true}, false, {true, 100, 100, 7}},
        {{Move, 8, touch, 310, 210, true, true}, false, {true, 100, 100, 7}},
        {{Move, 7, touch, 120, 90, true, true}, false, {true, 120, 90, 7}},
        {{Move, 2, Device::Mouse, 5, 5, false, false}, false, {true, 120, 90, 7}},
        {{Move, 7, touch, 800, -30, false, true}, false, {true, 800, -30, 7}},
        {{Up, 7, touch, 810, -35, false, false}, false, {true, 810, -35, NoContact}},
        // The second finger, still down, took no part: its moves leave the cursor.
        {{Move, 8, touch, 320, 220, true, true}, false, {true, 810, -35, NoContact}},
        // A tap places the shape where it lands.
        {{Down, 9, touch, 50, 60, true, true}, true, {true, 50, 60, 9}},
        {{Up, 9, touch, 50, 60, true, false}, false, {true, 50, 60, NoContact}},
    });
}

TEST(Pointers, AFingerOrPenPressedOffTheCanvasIsThePagesAndAPenInTheAirIsTheCursor) {
    // A press that began off the canvas does not even set Seen. The last row differs from a
    // release: Cancel drops the contact but ignores its own position, so the cursor stays at (95,
    // 85) and does not jump to (400, 400).
    Expect({
        {{Down, 3, Device::Touch, 100, 700, false, true}, false, NoPointer},
        {{Move, 3, Device::Touch, 100, 600, false, true}, false, NoPointer},
        {{Cancel, 3, Device::Touch, 100, 600, false, false}, false, NoPointer},
        {{Down, 4, Device::Pen, 100, 700, false, true}, false, NoPointer},
        {{Move, 4, Device::Pen, 100, 650, false, true}, false, NoPointer},
        {{Move, 4, Device::Pen, 90, 80, true, false}, false, {true, 90, 80, NoContact}},
        {{Down, 4, Device::Pen, 92, 81, true, true}, true, {true, 92, 81, 4}},
        {{Move, 4, Device::Pen, 95, 85, true, true}, false, {true, 95, 85, 4}},
        // A contact the browser takes back lets the cursor go where it was.
        {{Cancel, 4, Device::Pen, 400, 400, true, false}, false, {true, 95, 85, NoContact}},
    });
}

TEST(Pointers, MapCssPixelsToTheDrawingBufferAtAnyScaleUnclamped) {
    struct Case {
        double X, Y;
        CanvasBox Box;
        Host::Point Expected;
    };
    // The first box is as large as the drawing buffer, so only its corner is subtracted. The
    // second shows 640 pixels across 370 units, a scale of about 1.73 both ways.
    const CanvasBox full = {302, 274.5, 640, 480};
    const CanvasBox phone = {10, 218, 370, 277.5};
    // Page point (0, 0) lies 10 units left of the phone box: -10 * 640 / 370 is -17.3, which
    // rounds down to -18, where truncation would give -17. A box of no size gives (0, 0), as there
    // is nothing to scale by.
    const Case cases[] = {
        {302, 274.5, full, {0, 0}},
        {941.9, 754.4, full, {639, 479}},
        {301.9, 274, full, {-1, -1}},
        {1000, 100, full, {698, -175}},
        {10 + 185, 218 + 138.75, phone, {320, 240}},
        {10 + 369.9, 218 + 277.4, phone, {639, 479}},
        {0, 0, phone, {-18, -378}}, // beside the canvas, rounded down,
        {50, 60, {50, 60, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y);
        const Host::Point pixel = CanvasPixel(c.X, c.Y, c.Box, 640, 480);
        EXPECT_EQ(pixel.X, c.Expected.X);
        EXPECT_EQ(pixel.Y, c.Expected.Y);
    }
    // Shown at its own size, the offset from the corner is rounded down exactly as it is.
    for (double x = 0.0625; x < 700; x += 13.37) {
        // The step of 13.37 runs through many fractions; a small error from needless scaling could
        // push a value near a whole number to the wrong side.
        EXPECT_EQ(CanvasPixel(302.25 + x, 0, full, 640, 480).X,
                  static_cast<int32_t>(std::floor(302.25 + x - 302)));
    }
}

} // namespace
