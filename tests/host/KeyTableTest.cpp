/*
 * Checks that Host::SetKeyDown sets and clears single entries of the global Host::KeyDown table
 * and ignores codes outside 0 to 255. Because the table is shared by the whole program, the
 * fixture clears it before and after each test.
 */
#include "host/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

class KeyTable : public testing::Test {
  protected:
    void SetUp() override { std::fill(std::begin(Host::KeyDown), std::end(Host::KeyDown), false); }
    void TearDown() override { SetUp(); }

    static int CountDown() {
        return static_cast<int>(
            std::count(std::begin(Host::KeyDown), std::end(Host::KeyDown), true));
    }
};

TEST_F(KeyTable, KeyDownSetsAndKeyUpClearsItsEntry) {
    Host::SetKeyDown(27, true);
    EXPECT_TRUE(Host::KeyDown[27]);
    Host::SetKeyDown(27, true); // the key repeating
    EXPECT_TRUE(Host::KeyDown[27]);
    EXPECT_EQ(CountDown(), 1);
    Host::SetKeyDown(27, false);
    EXPECT_EQ(CountDown(), 0);
}

TEST_F(KeyTable, BothEndsOfTheTableAreKeys) {
    Host::SetKeyDown(0, true);
    Host::SetKeyDown(255, true);
    EXPECT_TRUE(Host::KeyDown[0]);
    EXPECT_TRUE(Host::KeyDown[255]);
    EXPECT_EQ(CountDown(), 2);
}

TEST_F(KeyTable, CodesOutsideTheTableWriteNothing) {
    // Several of these would land inside the table if cut to fewer bits: 257 becomes 1 in 8 bits,
    // and 2 to the power 32 becomes 0 in 32 bits.
    for (const int64_t code :
         {int64_t{256}, int64_t{257}, int64_t{1} << 32, int64_t{-1}, int64_t{-256},
          std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()}) {
        Host::SetKeyDown(code, true);
        EXPECT_EQ(CountDown(), 0) << code;
    }
}

} // namespace
