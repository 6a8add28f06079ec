// The shared key cases against one platform layer's real window: each step goes in through the
// platform's own input, and the key table must hold exactly the step's entries afterwards.
#include "tests/host/KeyCases.h"
#include "host/Platform.h"
#include "tests/host/KeyInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

// Reads all 256 entries in ascending order, so an entry set by mistake shows up as well as a
// missing one.
std::vector<int32_t> KeysDown() {
    std::vector<int32_t> down;
    for (int32_t code = 0; code < 256; ++code) {
        if (Host::KeyDown[code]) {
            down.push_back(code);
        }
    }
    return down;
}

class KeyCaseTest : public testing::TestWithParam<KeyCases::KeyCase> {
  protected:
    // One window serves all cases; the result stays in the statics for each SetUp to check.
    static void SetUpTestSuite() { Opened = KeyInput::OpenWindow(Why); }
    void SetUp() override {
        ASSERT_TRUE(Opened) << "no window: " << Why;
        // Events left from the case before are handled first; handled after the clearing, they
        // could set entries again.
        KeyInput::DeliverKeys();
        std::fill(std::begin(Host::KeyDown), std::end(Host::KeyDown), false);
    }

    static bool Opened;
    static std::string Why;
};

bool KeyCaseTest::Opened = false;
std::string KeyCaseTest::Why;

TEST_P(KeyCaseTest, TheKeyTableHoldsWhatEachStepLeaves) {
    int number = 0;
    for (const KeyCases::Step& step : GetParam().Steps) {
        ++number;
        KeyInput::SendKey(step.Pressed, step.Down);
        KeyInput::DeliverKeys();
        std::vector<int32_t> expected = step.KeysDown;
        // KeysDown lists its codes in ascending order, so the expected ones are sorted to match.
        std::ranges::sort(expected);
        // A mismatch does not end the case: the later steps still release the keys, which would
        // otherwise stay held into the next case.
        EXPECT_EQ(KeysDown(), expected)
            << "after step " << number << ", " << KeyCases::NameOf(step.Pressed)
            << (step.Down ? " pressed" : " released");
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyCaseTest, testing::ValuesIn(KeyCases::AllCases()),
                         [](const testing::TestParamInfo<KeyCases::KeyCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits or underscores.
                             return info.param.Name;
                         });

} // namespace
