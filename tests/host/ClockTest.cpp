/*
 * Checks how Host::CounterToMs turns a tick counter and its frequency into whole milliseconds kept
 * in a signed 32-bit number. Fixed values cover a zero frequency, truncation and the wrap at 32
 * bits. The larger counters are compared with ExactMs, which does the same division through a
 * 128-bit product.
 */
#include "host/Platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

using Wide = __uint128_t;

constexpr uint64_t Nanoseconds = 1'000'000'000;

// The plain formula, with a product that cannot overflow.
int32_t ExactMs(uint64_t counter, uint64_t frequency) {
    // The widening comes before the multiplication: a full 64-bit counter times 1000 needs up to
    // 74 bits. The frequency must not be zero here.
    const Wide ms = static_cast<Wide>(counter) * 1000 / frequency;
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

TEST(CounterToMs, NoFrequencyGivesZero) {
    EXPECT_EQ(Host::CounterToMs(0, 0), 0);
    EXPECT_EQ(Host::CounterToMs(123456789, 0), 0);
}

TEST(CounterToMs, TruncatesToWholeMilliseconds) {
    EXPECT_EQ(Host::CounterToMs(999'999, Nanoseconds), 0);
    EXPECT_EQ(Host::CounterToMs(1'000'000, Nanoseconds), 1);
    EXPECT_EQ(Host::CounterToMs(1'999'999, Nanoseconds), 1);
    // Two ticks at three a second last 666.67 ms; dividing before multiplying would give 0.
    EXPECT_EQ(Host::CounterToMs(2, 3), 666);
}

TEST(CounterToMs, NanosecondsAfter107DaysGiveTheExactQuotient) {
    // counter * 1000 leaves a signed 64-bit integer after about 106.75 days of nanoseconds,
    // and an unsigned one after about 213.5 days.
    for (const uint64_t days : {107, 214, 1000}) {
        const uint64_t counter = days * 86'400 * Nanoseconds + 123'456'789;
        EXPECT_EQ(Host::CounterToMs(counter, Nanoseconds), ExactMs(counter, Nanoseconds)) << days;
    }
    const uint64_t days107 = 107ull * 86'400 * Nanoseconds;
    EXPECT_GT(static_cast<Wide>(days107) * 1000, static_cast<Wide>(INT64_MAX));
}

TEST(CounterToMs, MatchesTheExactQuotientForAnyCounter) {
    // The fixed seed gives the same counters on each run, so a failure can be repeated.
    std::mt19937_64 random(20261222);
    for (const uint64_t frequency : {uint64_t{1000}, uint64_t{3'579'545}, uint64_t{10'000'000},
                                     Nanoseconds, uint64_t{1} << 32, uint64_t{1} << 50}) {
        for (int i = 0; i < 10'000; ++i) {
            // The shift by 0 to 63 bits spreads the counters over all magnitudes; unshifted draws
            // would nearly all be huge.
            const uint64_t counter = random() >> (random() % 64);
            ASSERT_EQ(Host::CounterToMs(counter, frequency), ExactMs(counter, frequency))
                << counter << " at " << frequency;
        }
    }
}

TEST(CounterToMs, KeepsTheLow32BitsAndWrapsAfter2To31Ms) {
    const uint64_t wrap = uint64_t{1} << 31;
    EXPECT_EQ(Host::CounterToMs(wrap - 1, 1000), 2147483647);
    EXPECT_EQ(Host::CounterToMs(wrap, 1000), -2147483647 - 1);
    EXPECT_EQ(Host::CounterToMs(wrap * Nanoseconds / 1000, Nanoseconds), -2147483647 - 1);
    EXPECT_EQ(Host::CounterToMs(uint64_t{1} << 32, 1000), 0);
}

} // namespace
