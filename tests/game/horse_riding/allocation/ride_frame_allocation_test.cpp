// Frames of the running ride must not allocate: the five layers move, the roses fly and are
// tested against the horse every frame, the horse gallops, all with what was made at the start.
// A tap (a jump) or a collected rose may allocate once; a steady frame may not. This binary
// counts every operator new of the process.
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/game/horse_riding/ride_fixture.h"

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
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace game_test {
namespace {

class RideAllocationTest : public RideTest {};

// Across strip recycles (every 2 s for the ground) and with the roses all flying.
TEST_F(RideAllocationTest, RunningFramesDoNotAllocate) {
    launchRide(1024, 768, 7, true);
    ASSERT_NO_FATAL_FAILURE(startRun());
    h().wait(1.0);  // the first frames load what the run shows
    // Out of the horse's reach, so that no collection happens in the frames counted.
    for (int i = 1; i <= kRoses; ++i) rose(i)->setPositionY(2000.f);
    h().step();
    constexpr int kFrames = 300;
    const long before = allocations.load();
    h().step(kFrames);
    const long made = allocations.load() - before;
    EXPECT_EQ(made, 0) << made << " allocations in " << kFrames << " frames of the run";
}

// While the horse jumps (the repeating resume of the running sound) frames stay allocation
// free too; only the tap itself makes the jump's actions.
TEST_F(RideAllocationTest, FramesOfAJumpDoNotAllocate) {
    launchRide(1024, 768, 7, true);
    ASSERT_NO_FATAL_FAILURE(startRun());
    h().wait(1.0);
    for (int i = 1; i <= kRoses; ++i) rose(i)->setPositionY(2000.f);
    tapSky();
    constexpr int kFrames = 120;
    const long before = allocations.load();
    h().step(kFrames);
    const long made = allocations.load() - before;
    EXPECT_EQ(made, 0) << made << " allocations in " << kFrames << " frames after a jump";
}

}  // namespace
}  // namespace game_test
