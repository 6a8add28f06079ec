// Every explanation agrees with its test, bit for bit in its figures, on every pair that the
// per-pair benchmarks time: the scene pairs and the pairs a hair's breadth from contact.
#include "tests/support/ExplanationCheck.h"
#include "tests/support/Pairs.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace {

using Pairs::NearSeed;
using Pairs::SceneSeed;

// The browser layer reads the explanations straight from memory: they stay plain records of a
// fixed size.
template <typename Record>
constexpr bool PlainRecord = (std::is_standard_layout_v<Record> &&
                              std::is_trivially_copyable_v<Record>);
static_assert(PlainRecord<Col2D::CirclesExplanation> && PlainRecord<Col2D::AxisRectsExplanation> &&
              PlainRecord<Col2D::OrientedRectsExplanation> &&
              PlainRecord<Col3D::SpheresExplanation> &&
              PlainRecord<Col3D::OrientedBoxesExplanation>);

using Pairs::ShapeOf;

template <typename Member>
void ExpectExplained(const char* set, const std::vector<Pairs::Pair<Member>>& pairs) {
    ASSERT_FALSE(pairs.empty()) << set;
    for (size_t n = 0; n < pairs.size(); ++n) {
        ASSERT_EQ(ExplanationCheck::Mismatch(ShapeOf(pairs[n].First), ShapeOf(pairs[n].Second)), "")
            << set << ", pair " << n;
    }
}

TEST(ExplanationsOnTheBenchmarkPairs, Circles) {
    ExpectExplained("scene", Pairs::SceneCircles(SceneSeed));
    ExpectExplained("near", Pairs::NearCircles(NearSeed));
}

TEST(ExplanationsOnTheBenchmarkPairs, AxisRects) {
    ExpectExplained("scene", Pairs::SceneAxisRects(SceneSeed));
    ExpectExplained("near", Pairs::NearAxisRects(NearSeed));
}

TEST(ExplanationsOnTheBenchmarkPairs, OrientedRects) {
    ExpectExplained("scene", Pairs::SceneTiltRects(SceneSeed));
    ExpectExplained("near", Pairs::NearTiltRects(NearSeed));
}

TEST(ExplanationsOnTheBenchmarkPairs, Spheres) {
    ExpectExplained("scene", Pairs::SceneSpheres(SceneSeed));
    ExpectExplained("near", Pairs::NearSpheres(NearSeed));
}

TEST(ExplanationsOnTheBenchmarkPairs, OrientedBoxes) {
    ExpectExplained("scene", Pairs::SceneCrates(SceneSeed));
    ExpectExplained("near", Pairs::NearCrates(NearSeed));
}

} // namespace
