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
        SCOPED_TRACE(i);
        const auto [next, capture] = FollowPointer(state, steps[i].Event);
        EXPECT_EQ(capture, steps[i].Capture);
        EXPECT_EQ(next.Seen, steps[i].After.Seen);
        EXPECT_EQ(next.X, steps[i].After.X);
        EXPECT_EQ(next.Y, steps[i].After.Y);
        EXPECT_EQ(next.Contact, steps[i].After.Contact);
        EXPECT_EQ(next.Held, steps[i].After.Held);
        state = next;
    }
}

TEST(Pointers, TheMouseIsTheCursorAnywhereOnThePageAndHoldsItFromAPressOnTheCanvas) {
    const Device mouse = Device::Mouse;
    Expect({
        {{Move, 1, mouse, 700, -20, false, false}, false, {true, 700, -20, NoContact, false}},
        {{Down, 1, mouse, 710, 5, false, true}, false, {true, 710, 5, NoContact, false}},
        {{Up, 1, mouse, 712, 5, false, false}, false, {true, 712, 5, NoContact, false}},
        {{Down, 1, mouse, 30, 40, true, true}, true, {true, 30, 40, 1, false}},
        {{Move, 1, mouse, -50, 900, false, true}, false, {true, -50, 900, 1, false}},
        // The click holds the cursor where it lifted.
        {{Up, 1, mouse, -60, 910, false, false}, false, {true, -60, 910, NoContact, true}},
    });
}

TEST(Pointers, AFingerOnTheCanvasHoldsTheCursorPastItsEdgeBeforeAnyOtherFinger) {
    const Device touch = Device::Touch;
    Expect({
        {{Down, 7, touch, 100, 100, true, true}, true, {true, 100, 100, 7, false}},
        {{Down, 8, touch, 300, 200, true, true}, false, {true, 100, 100, 7, false}},
        {{Move, 8, touch, 310, 210, true, true}, false, {true, 100, 100, 7, false}},
        {{Move, 7, touch, 120, 90, true, true}, false, {true, 120, 90, 7, false}},
        {{Move, 2, Device::Mouse, 5, 5, false, false}, false, {true, 120, 90, 7, false}},
        {{Move, 7, touch, 800, -30, false, true}, false, {true, 800, -30, 7, false}},
        {{Up, 7, touch, 810, -35, false, false}, false, {true, 810, -35, NoContact, true}},
        // The second finger, still down, took no part: its moves leave the cursor.
        {{Move, 8, touch, 320, 220, true, true}, false, {true, 810, -35, NoContact, true}},
        // A tap places the shape where it lands, and a finger holds it after every lift.
        {{Down, 9, touch, 50, 60, true, true}, true, {true, 50, 60, 9, true}},
        {{Up, 9, touch, 50, 60, true, false}, false, {true, 50, 60, NoContact, true}},
    });
}

TEST(Pointers, AFingerOrPenPressedOffTheCanvasIsThePagesAndAPenInTheAirIsTheCursor) {
    Expect({
        {{Down, 3, Device::Touch, 100, 700, false, true}, false, NoPointer},
        {{Move, 3, Device::Touch, 100, 600, false, true}, false, NoPointer},
        {{Cancel, 3, Device::Touch, 100, 600, false, false}, false, NoPointer},
        {{Down, 4, Device::Pen, 100, 700, false, true}, false, NoPointer},
        {{Move, 4, Device::Pen, 100, 650, false, true}, false, NoPointer},
        {{Move, 4, Device::Pen, 90, 80, true, false}, false, {true, 90, 80, NoContact, false}},
        {{Down, 4, Device::Pen, 92, 81, true, true}, true, {true, 92, 81, 4, false}},
        {{Move, 4, Device::Pen, 95, 85, true, true}, false, {true, 95, 85, 4, false}},
        // A contact the browser takes back lets the cursor go where it was.
        {{Cancel, 4, Device::Pen, 400, 400, true, false}, false, {true, 95, 85, NoContact, false}},
    });
}

TEST(Pointers, AClickHoldsTheCursorFromHoveringUntilTheNextClickOnTheCanvas) {
    const Device mouse = Device::Mouse;
    const Device pen = Device::Pen;
    Expect({
        {{Move, 1, mouse, 100, 100, true, false}, false, {true, 100, 100, NoContact, false}},
        {{Down, 1, mouse, 110, 100, true, true}, true, {true, 110, 100, 1, false}},
        {{Up, 1, mouse, 112, 101, true, false}, false, {true, 112, 101, NoContact, true}},
        // Held: the mouse goes to a button below the canvas and presses it.
        {{Move, 1, mouse, 120, 600, false, false}, false, {true, 112, 101, NoContact, true}},
        {{Down, 1, mouse, 120, 600, false, true}, false, {true, 112, 101, NoContact, true}},
        {{Up, 1, mouse, 120, 600, false, false}, false, {true, 112, 101, NoContact, true}},
        // The next click on the canvas carries the cursor while pressed and lets it go.
        {{Down, 1, mouse, 200, 150, true, true}, true, {true, 200, 150, 1, true}},
        {{Move, 1, mouse, 210, 160, true, true}, false, {true, 210, 160, 1, true}},
        {{Up, 1, mouse, 210, 160, true, false}, false, {true, 210, 160, NoContact, false}},
        {{Move, 1, mouse, 220, 170, true, false}, false, {true, 220, 170, NoContact, false}},
        // A pen's tap holds it as a click does, and its next tap lets it go to its hovering.
        {{Down, 2, pen, 50, 50, true, true}, true, {true, 50, 50, 2, false}},
        {{Up, 2, pen, 50, 50, true, false}, false, {true, 50, 50, NoContact, true}},
        {{Move, 2, pen, 90, 90, true, false}, false, {true, 50, 50, NoContact, true}},
        // A press the browser takes back changes nothing of the hold.
        {{Down, 2, pen, 60, 60, true, true}, true, {true, 60, 60, 2, true}},
        {{Cancel, 2, pen, 70, 70, true, false}, false, {true, 60, 60, NoContact, true}},
        {{Down, 2, pen, 80, 80, true, true}, true, {true, 80, 80, 2, true}},
        {{Up, 2, pen, 80, 80, true, false}, false, {true, 80, 80, NoContact, false}},
        {{Move, 2, pen, 85, 86, true, false}, false, {true, 85, 86, NoContact, false}},
    });
}

TEST(Pointers, TheCursorStaysPutOnlyWhileHeldAndNoPressCarriesIt) {
    EXPECT_FALSE(Host::Web::StaysPut(NoPointer));
    EXPECT_FALSE(Host::Web::StaysPut({true, 1, 2, NoContact, false}));
    EXPECT_FALSE(Host::Web::StaysPut({true, 1, 2, 5, true}));
    EXPECT_TRUE(Host::Web::StaysPut({true, 1, 2, NoContact, true}));
}

TEST(Pointers, TheKeysMoveTheCursorWithinTheBuffer) {
    struct Case {
        Host::Point From;
        int32_t Dx, Dy;
        Host::Point Expected;
    };
    const Case cases[] = {
        {{320, 240}, 1, 0, {321, 240}},
        {{320, 240}, 0, -10, {320, 230}},
        {{0, 0}, -1, -10, {0, 0}},
        {{639, 479}, 10, 1, {639, 479}},
        {{635, 475}, 10, 10, {639, 479}},
        // A cursor left beside the canvas comes back onto its edge.
        {{-60, 900}, 1, 0, {0, 479}},
        {{2147483647, -2147483647 - 1}, 10, -10, {639, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.From.X << ", " << c.From.Y);
        const Host::Point to = Host::Web::Nudged(c.From, c.Dx, c.Dy, 640, 480);
        EXPECT_EQ(to.X, c.Expected.X);
        EXPECT_EQ(to.Y, c.Expected.Y);
    }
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
