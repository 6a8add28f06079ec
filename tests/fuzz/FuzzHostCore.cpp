// The host's arithmetic, without a window: the millisecond clock from any counter reading and
// frequency, the key table under any key code, and the generator's draws for any bound.
#include "Check.h"
#include "FuzzInput.h"
#include "host/Host.h"
#include "host/Platform.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

using Fuzz::Require;

namespace {

__extension__ using Wide = unsigned __int128;

uint64_t Bits64(Fuzz::Input& in) {
    return in.Bits() | (static_cast<uint64_t>(in.Bits()) << 32);
}

// A frequency of any size up to the largest for which counter * 1000 / frequency is exact in
// the host's split form (far above any real counter's 10^9 ticks a second); small ones often.
uint64_t Frequency(Fuzz::Input& in) {
    constexpr uint64_t Largest = UINT64_MAX / 1000;
    switch (in.Byte() % 4) {
    case 0:
        return in.Byte() % 3; // 0, 1 and 2
    case 1:
        return 1000000000; // nanoseconds, as on Linux
    case 2:
        return 10000000; // 100 ns ticks, as on Windows
    default:
        return Bits64(in) % (Largest + 1);
    }
}

void CheckClock(Fuzz::Input& in) {
    const uint64_t counter = Bits64(in);
    const uint64_t frequency = Frequency(in);
    const int32_t plain =
        frequency == 0
            ? 0
            : static_cast<int32_t>(static_cast<uint32_t>(Wide{counter} * 1000 / frequency));
    Require(Host::CounterToMs(counter, frequency) == plain,
            "CounterToMs is the low 32 bits of counter * 1000 / frequency");
}

void CheckKeys(Fuzz::Input& in) {
    const auto code = static_cast<int64_t>(Bits64(in) >> (in.Byte() % 64));
    const auto negated = static_cast<int64_t>(0 - static_cast<uint64_t>(code));
    const int64_t codes[] = {code, negated, code % 300, static_cast<int64_t>(in.Byte())};
    for (const int64_t k : codes) {
        bool before[256];
        std::copy(std::begin(Host::KeyDown), std::end(Host::KeyDown), before);
        const bool down = (in.Byte() & 1) != 0;
        Host::SetKeyDown(k, down);
        for (int64_t i = 0; i < 256; ++i) {
            Require(Host::KeyDown[i] == (i == k ? down : before[i]),
                    "a key event writes its own entry of the key table and nothing else");
        }
    }
}

void CheckGenerator(Fuzz::Input& in) {
    Host::SeedRandom(Bits64(in));
    const double real = Host::RandomReal();
    Require(real >= 0 && real < 1, "a random real lies in [0, 1)");
    const int32_t n = std::max(1, in.Int() & INT32_MAX);
    const int32_t whole = Host::RandomInt(n);
    Require(whole >= 0 && whole < n, "a random integer lies in [0, n)");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input in(data, size);
    CheckClock(in);
    CheckKeys(in);
    CheckGenerator(in);
    return 0;
}
