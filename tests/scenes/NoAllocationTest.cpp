// A frame allocates nothing: every scene's UpdateShapes runs with the global allocator counted.
#include "tests/support/FakeHost.h"
#include "tests/support/ProgramScenes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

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

class NoAllocationTest : public testing::TestWithParam<Host::Program> {};

TEST_P(NoAllocationTest, UpdateShapesAllocatesNothing) {
    const Host::Scene& scene = GetParam().Scene;
    FakeHost::Reset();
    scene.CreateShapes(ProgramScenes::MostShapes(GetParam()));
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

INSTANTIATE_TEST_SUITE_P(Scenes, NoAllocationTest, testing::ValuesIn(ProgramTable::All),
                         [](const testing::TestParamInfo<Host::Program>& info) {
                             return std::string(info.param.Title);
                         });

} // namespace
