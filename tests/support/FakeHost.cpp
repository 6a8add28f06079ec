// The host's state and services without a window: Host::MousePos and Host::Quadric as plain
// variables, a fixed clock, and a generator that follows a script or a seed.
#include "tests/support/FakeHost.h"

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

namespace Host {

Point MousePos = {0, 0};
GLUquadric* Quadric = nullptr;

} // namespace Host

namespace {

std::mt19937_64 Generator;
std::vector<double> Scripted;
std::size_t NextScripted = 0;
bool UseScript = false;
std::vector<FakeHost::Draw> Log;
int32_t Clock = 0;

[[noreturn]] void Fail(FakeHost::Draw draw, const std::string& why) {
    const std::string name =
        draw.Bound == 0 ? "RandomReal()" : "RandomInt(" + std::to_string(draw.Bound) + ")";
    throw std::logic_error(name + ", draw " + std::to_string(Log.size()) + ": " + why);
}

// The next value for draw: scripted and checked, or from the seeded generator.
double Next(FakeHost::Draw draw) {
    Log.push_back(draw);
    if (!UseScript) {
        const double real = static_cast<double>(Generator() >> 11) * 0x1.0p-53;
        return draw.Bound == 0 ? real : std::floor(real * draw.Bound);
    }
    if (NextScripted == Scripted.size()) {
        Fail(draw, "unexpected, the script has run out");
    }
    const double value = Scripted[NextScripted++];
    const bool fits = draw.Bound == 0
                          ? value >= 0 && value < 1
                          : value >= 0 && value < draw.Bound && value == std::floor(value);
    if (!fits) {
        Fail(draw, "the scripted value " + std::to_string(value) + " does not fit");
    }
    return value;
}

} // namespace

namespace Host {

int32_t ElapsedMs() {
    return Clock;
}
int32_t RandomInt(int32_t n) {
    return static_cast<int32_t>(Next(FakeHost::Int(n)));
}
double RandomReal() {
    return Next(FakeHost::Real());
}

} // namespace Host

namespace FakeHost {

void Reset(uint64_t seed) {
    Generator.seed(seed);
    Scripted.clear();
    NextScripted = 0;
    UseScript = false;
    Log.clear();
    Clock = 0;
    Host::MousePos = {0, 0};
}

void Script(std::vector<double> values) {
    Scripted = std::move(values);
    NextScripted = 0;
    UseScript = true;
}

std::size_t ScriptLeft() {
    return Scripted.size() - NextScripted;
}

const std::vector<Draw>& Draws() {
    return Log;
}

void SetElapsedMs(int32_t ms) {
    Clock = ms;
}

} // namespace FakeHost
