// Each record that the pages read is described once, beside it (demos/Records.h): the
// description's offsets are where its members lie, in the five programs' records and every record
// they hold. (What the compiler checks of a description is tested by the refused descriptions of
// RefusedRecords.cpp; the page's reading, in the WebAssembly build, by RecordsReaderTest.cpp.)
#include "demos/crateclash/CrateclashExplain.h"
#include "demos/gridclash/GridclashExplain.h"
#include "demos/orbclash/OrbclashExplain.h"
#include "demos/ringclash/RingclashExplain.h"
#include "demos/tiltclash/TiltclashExplain.h"
#include "tests/support/DescribedMembers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <typename R> std::vector<std::string> MisplacedFields() {
    std::vector<std::string> misplaced;
    DescribedMembers::Misplaced<R>(std::string(Records::LayoutOf<R>.Name), misplaced);
    return misplaced;
}

TEST(Records, EveryDescribedOffsetIsWhereItsMemberLies) {
    EXPECT_EQ(MisplacedFields<Gridclash::FrameExplanation>(), std::vector<std::string>{});
    EXPECT_EQ(MisplacedFields<Ringclash::FrameExplanation>(), std::vector<std::string>{});
    EXPECT_EQ(MisplacedFields<Tiltclash::FrameExplanation>(), std::vector<std::string>{});
    EXPECT_EQ(MisplacedFields<Orbclash::FrameExplanation>(), std::vector<std::string>{});
    EXPECT_EQ(MisplacedFields<Crateclash::FrameExplanation>(), std::vector<std::string>{});
}

} // namespace
