// The still build (CMake option CLASH_STILL): every run draws the same picture, for comparing
// the pictures that two builds draw. The shipped programs are built without it.
#pragma once

#include "host/Host.h"

#include <cstdint>

namespace Host::Still {

#ifdef CLASH_STILL
constexpr bool Enabled = true;
#else
constexpr bool Enabled = false;
#endif

// The generator's seed in place of the clock's.
constexpr uint64_t Seed = 20261222;
// What ElapsedMs reads: Tiltclash's square turned 3.5 radians, the camera 35 degrees round.
constexpr int32_t ClockMs = 3500;
// Where the cursor stands, whatever the pointer does.
constexpr Point Cursor = {320, 240};
// Frames that run UpdateShapes; later frames draw the scene as it stands then. With this seed
// Orbclash's last ball lands by frame 700 and the pile stops moving by frame 800.
constexpr int32_t UpdatedFrames = 900;

} // namespace Host::Still
