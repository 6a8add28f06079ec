// A frame allocates nothing: every scene's UpdateShapes runs with the global allocator counted.
#include "demos/crateclash/Crateclash.h"
#include "demos/gridclash/Gridclash.h"
#include "demos/orbclash/Orbclash.h"
#include "demos/ringclash/Ringclash.h"
#include "demos/tiltclash/Tiltclash.h"
#include "tests/support/FakeHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
std::size_t Allocations = 0;
} // namespace

// The replacements pair malloc with free; GCC cannot see that and warns about the pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    ++Allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

namespace {

struct SceneCase {
    const char* Name;
    void (*CreateShapes)(int32_t count);
    void (*UpdateShapes)();
    void (*FreeShapes)();
    int32_t Count;
};

void PrintTo(const SceneCase& scene, std::ostream* out) {
    *out << scene.Name;
}

class NoAllocationTest : public testing::TestWithParam<SceneCase> {};

TEST_P(NoAllocationTest, UpdateShapesAllocatesNothing) {
    const SceneCase& scene = GetParam();
    FakeHost::Reset();
    scene.CreateShapes(scene.Count);
    Host::MousePos = {320, 240};
    const std::size_t before = Allocations;
    for (int frame = 0; frame < 10; ++frame) {
        FakeHost::SetElapsedMs(frame * 16);
        scene.UpdateShapes();
    }
    const std::size_t during = Allocations - before;
    scene.FreeShapes();
    EXPECT_EQ(during, 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, NoAllocationTest,
    testing::Values(SceneCase{"Gridclash", Gridclash::CreateShapes, Gridclash::UpdateShapes,
                              Gridclash::FreeShapes, 99},
                    SceneCase{"Ringclash", Ringclash::CreateShapes, Ringclash::UpdateShapes,
                              Ringclash::FreeShapes, 99},
                    SceneCase{"Tiltclash", Tiltclash::CreateShapes, Tiltclash::UpdateShapes,
                              Tiltclash::FreeShapes, 99},
                    SceneCase{"Orbclash", Orbclash::CreateShapes, Orbclash::UpdateShapes,
                              Orbclash::FreeShapes, 70},
                    SceneCase{"Crateclash", Crateclash::CreateShapes, Crateclash::UpdateShapes,
                              Crateclash::FreeShapes, 30}),
    [](const testing::TestParamInfo<SceneCase>& info) { return info.param.Name; });

} // namespace
