// The host's state and the parts of it that no platform changes: the key table, the cursor,
// the quadric, the clock arithmetic and the one random generator.
#include "host/Host.h"
#include "host/Platform.h"

#include <random>

namespace Host {

bool KeyDown[256] = {};
Point MousePos = {0, 0};
GLUquadric* Quadric = nullptr;

namespace {
std::mt19937_64 Generator;
} // namespace

void SetKeyDown(int64_t code, bool down) {
    if (code >= 0 && code < 256) {
        KeyDown[code] = down;
    }
}

int32_t CounterToMs(uint64_t counter, uint64_t frequency) {
    if (frequency == 0) {
        return 0;
    }
    // Whole seconds and the remainder apart, so that counter * 1000 never overflows.
    const uint64_t ms = counter / frequency * 1000 + counter % frequency * 1000 / frequency;
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

void SeedRandom(uint64_t seed) {
    Generator.seed(seed);
}

double RandomReal() {
    // The top 53 bits of one draw, so every value is exact and below 1.
    return static_cast<double>(Generator() >> 11) * 0x1.0p-53;
}

int32_t RandomInt(int32_t n) {
    return static_cast<int32_t>(RandomReal() * n);
}

} // namespace Host
