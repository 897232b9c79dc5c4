// Frames of a scene left alone must not allocate: whatever a scene runs every frame (actions,
// skeleton poses, particles, drawing) reuses what it has. Occasional allocations are fine (a
// timer that starts a new sway every few seconds); one or more per frame is the fault this
// catches. This binary counts every operator new of the process.
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/game/game_fixture.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Every operator new above takes its memory from malloc, so free is the matching release; gcc
// cannot see through the replacement and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace game_test {
namespace {

class SteadyFrameTest : public GameTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SteadyFrameTest, AllocatesLessThanOncePerFrame) {
    launch(GetParam());
    ASSERT_EQ(sceneName(), GetParam());
    h().wait(3.0);  // entrances, slides and first loads are over
    constexpr int kFrames = 300;
    const long before = allocations.load();
    h().step(kFrames);
    const double perFrame = static_cast<double>(allocations.load() - before) / kFrames;
    EXPECT_LT(perFrame, 1.0) << GetParam() << " allocates " << perFrame << " times a frame";
}

std::string sceneName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(EveryScene, SteadyFrameTest, ::testing::ValuesIn(game::sceneClassNames()), sceneName);

}  // namespace
}  // namespace game_test
