// The fake host refuses a draw that its script does not foresee.
#include "tests/support/FakeHost.h"
#include "demos/gridclash/Gridclash.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(FakeHost, ADrawPastTheScriptThrows) {
    FakeHost::Reset();
    // The first item takes four values and the second one takes the fifth, so its second draw
    // finds nothing.
    FakeHost::Script({1, 2, 3, 4, 5});
    EXPECT_THROW(Gridclash::CreateShapes(2), std::logic_error);
    // The refused draw is recorded too, hence six.
    EXPECT_EQ(FakeHost::Draws().size(), 6U);
    Gridclash::FreeShapes();
}

TEST(FakeHost, AScriptedValueOutsideTheDrawThrows) {
    // For a bound of 640: the bound itself, a negative and a fraction.
    const double misfits[] = {640, -1, 0.5};
    for (const double misfit : misfits) {
        SCOPED_TRACE(misfit);
        FakeHost::Reset();
        FakeHost::Script({misfit});
        EXPECT_THROW(Host::RandomInt(640), std::logic_error);
    }
    FakeHost::Reset();
    // A real draw lies below 1, so 1.0 is refused.
    FakeHost::Script({1.0});
    EXPECT_THROW(Host::RandomReal(), std::logic_error);
}

TEST(FakeHost, WithoutAScriptTheSeedDecides) {
    FakeHost::Reset(7);
    const double first = Host::RandomReal();
    const int32_t second = Host::RandomInt(640);
    // Resetting also empties the record, so only the two later draws are listed below.
    FakeHost::Reset(7);
    EXPECT_EQ(Host::RandomReal(), first);
    EXPECT_EQ(Host::RandomInt(640), second);
    EXPECT_EQ(FakeHost::Draws(),
              (std::vector<FakeHost::Draw>{FakeHost::Real(), FakeHost::Int(640)}));
}

} // namespace
