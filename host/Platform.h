// What the frame loop needs of a platform layer. Each layer (SDL2, Win32, the browser) gives
// exactly this; the frame, the key table and the random generator are shared.
#pragma once

#include <cstdint>

namespace Host {

// Entry k is true from a key-down event for virtual-key code k until its key-up event.
extern bool KeyDown[256];

// Records a key event; codes outside the table are ignored.
void SetKeyDown(int64_t code, bool down);

// Opens the window with its rendering context at the screen's top-left corner, outer size
// width by height, and sets the viewport; false on failure, with the reason in WindowError.
bool InitWindow(int32_t width, int32_t height, const char* title);
// Why InitWindow failed.
const char* WindowError();
// Takes and dispatches at most one pending window event; false once the system has asked
// the program to quit (its window was closed or destroyed).
bool PumpMessage();
// Refreshes MousePos from the cursor and the window's outer rectangle.
void UpdateMousePos();
// Shows the finished frame.
void SwapWindowBuffers();
// Runs frame until it answers false, then end, whose result is the program's exit code. The
// desktop layers loop and return that code; a browser calls frame once per animation frame, and
// unseenFrame (the scene's part of a frame alone, drawing nothing) for the frames a page's link
// has run before the first one it shows.
int RunFrames(bool (*frame)(), void (*unseenFrame)(), int (*end)());

// Whole milliseconds of a counter reading, without overflow; 0 when frequency is 0.
int32_t CounterToMs(uint64_t counter, uint64_t frequency);
// Seeds the program's one generator.
void SeedRandom(uint64_t seed);
// The seed start-up gives the generator: fresh, on the desktop; in a browser the one its page
// gives (its link's, or one the page drew), and the page is told which.
uint64_t StartSeed(uint64_t fresh);

} // namespace Host
