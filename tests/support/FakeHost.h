// A stand-in for the demo host, linked in its place: scenes run without a window, under a clock
// and a cursor set by the test, drawing random numbers from a script or from a seeded generator.
#pragma once

#include "host/Host.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace FakeHost {

// One draw from the generator: RandomInt(Bound), or RandomReal() when Bound is 0.
struct Draw {
    int32_t Bound;
    bool operator==(const Draw&) const = default;
};

constexpr Draw Int(int32_t bound) {
    return {bound};
}
constexpr Draw Real() {
    return {0};
}

// Back to the start: no script, the generator seeded with seed, the cursor at (0, 0), the clock
// at 0, no draws recorded.
void Reset(uint64_t seed = 1);
// From now on every draw takes the next of values, in order. An integer draw needs a whole
// value in [0, n) and a real draw a value in [0, 1); a draw that does not fit, or one past the
// end, throws std::logic_error naming it.
void Script(std::vector<double> values);
// How many scripted values are still to be drawn.
std::size_t ScriptLeft();
// Every draw since the last Reset, in order.
const std::vector<Draw>& Draws();

// What Host::ElapsedMs answers from now on.
void SetElapsedMs(int32_t ms);

} // namespace FakeHost
