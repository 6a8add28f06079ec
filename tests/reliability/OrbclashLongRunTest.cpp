// Orbclash over a hundred thousand frames without a window, from random starts and from balls
// that share a centre: every coordinate of every ball stays finite.
#include "demos/orbclash/Orbclash.h"
#include "tests/support/FakeHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>

namespace {

// Long enough for a slow drift or a rare division by nothing to show; each start runs the full
// count.
constexpr int Frames = 100000;
constexpr int32_t Balls = 70;

using Orbclash::Shapes;

// One way to begin the run. Name becomes the test's suffix, and Seed feeds both the fake host and
// the generator handed to Place.
struct Start {
    std::string Name;
    uint64_t Seed;
    // Moves the balls that CreateShapes made to where this start puts them.
    void (*Place)(std::mt19937_64& random);
};

// Draws from low up to but not including high.
float Uniform(std::mt19937_64& random, float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
}

const Start Starts[] = {
    {"TheScenesOwnColumn", 1, [](std::mt19937_64&) {}},
    {"EveryBallAtOnePoint", 2,
     [](std::mt19937_64&) {
         for (Orbclash::SphereItem& item : Shapes) {
             item.Shape.Centre = {0, 40, 0};
         }
     }},
    {"PairsSharingACentreAnywhere", 3,
     [](std::mt19937_64& random) {
         // An even ball draws a fresh centre and the odd one after it copies that centre, so 0 and
         // 1 share a point, 2 and 3 another. Going upwards matters: the copied centre must already
         // be placed.
         for (std::size_t i = 0; i < Shapes.size(); ++i) {
             Shapes[i].Shape.Centre =
                 i % 2 == 1 ? Shapes[i - 1].Shape.Centre
                            : DMath::Vec3{Uniform(random, -5, 5), Uniform(random, -1, 60),
                                          Uniform(random, -5, 5)};
         }
     }},
    {"EveryBallAtOnePointOnTheFloor", 4,
     [](std::mt19937_64&) {
         // Here the centres lie at height 0, a full radius below where a resting ball's centre
         // belongs.
         for (Orbclash::SphereItem& item : Shapes) {
             item.Shape.Centre = {0, 0, 0};
         }
     }},
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes.
void PrintTo(const Start& start, std::ostream* out) {
    *out << start.Name;
}

class OrbclashLongRun : public testing::TestWithParam<Start> {};

bool Finite(const Orbclash::SphereItem& item) {
    const DMath::Vec3 c = item.Shape.Centre;
    return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z);
}

TEST_P(OrbclashLongRun, EveryCoordinateStaysFinite) {
    const Start& start = GetParam();
    FakeHost::Reset(start.Seed);
    Orbclash::CreateShapes(Balls);
    // A generator apart from the host's, so placing balls takes no draws from the scene's
    // sequence.
    std::mt19937_64 random(start.Seed);
    start.Place(random);

    for (int frame = 1; frame <= Frames; ++frame) {
        Orbclash::UpdateShapes();
        for (std::size_t i = 0; i < Shapes.size(); ++i) {
            // Checked after every frame, so a failure names the first ball and frame to go wrong.
            ASSERT_TRUE(Finite(Shapes[i])) << "ball " << i << " after frame " << frame;
        }
    }
    Orbclash::FreeShapes();
}

INSTANTIATE_TEST_SUITE_P(Starts, OrbclashLongRun, testing::ValuesIn(Starts),
                         [](const testing::TestParamInfo<Start>& info) { return info.param.Name; });

} // namespace
