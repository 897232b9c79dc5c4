// Frames of the running ride must not allocate: the five layers move, the roses fly and are
// tested against the horse every frame, the horse gallops, all with what was made at the start.
// A tap (a jump) or a collected rose may allocate once; a steady frame may not. This binary
// counts every operator new of the process.
#include <vector>

#include "tests/game/horse_riding/ride_fixture.h"
#include "tests/game/counting_allocator.h"

namespace game_test {
namespace {

// The lead-in runs undrawn (it is long and not what is counted); the counted frames are drawn.
class RideAllocationTest : public RideTest {
protected:
    void launchUndrawn() {
        launchRide(1024, 768, 7, true);
        drawing_ = std::move(h().onFrameHooks);
        h().onFrameHooks.clear();
    }
    void drawFromNowOn() { h().onFrameHooks = drawing_; }
    // The roses fly on at their speed, out of the horse's reach, so that no collection happens
    // in the frames counted.
    void roseFlightOutOfReach() {
        for (int i = 1; i <= kRoses; ++i) {
            rose(i)->stopAllActions();
            rose(i)->setPositionY(2000.f);
            const Vec2 to{-100.f, 2000.f};
            rose(i)->runAction(game::act::moveTo(rose(i)->position().distance(to) / 1000.f, to));
        }
    }

    std::vector<harness::Harness::FrameHook> drawing_;
};

// Across strip recycles (every 2 s for the ground) and with the roses all flying.
TEST_F(RideAllocationTest, RunningFramesDoNotAllocate) {
    launchUndrawn();
    ASSERT_NO_FATAL_FAILURE(startRun());
    roseFlightOutOfReach();
    drawFromNowOn();
    h().wait(0.5);  // the first drawn frames load what the run shows
    constexpr int kFrames = 150;  // a ground pass ends every 120
    const long before = allocations.load();
    h().step(kFrames);
    const long made = allocations.load() - before;
    EXPECT_EQ(made, 0) << made << " allocations in " << kFrames << " frames of the run";
}

// While the horse jumps frames stay allocation free too: only the tap itself makes the jump's
// actions, and the landing (the gallop taking over from the jump, the running sound resumed and
// recorded by the audio engine) may allocate once or twice, not every frame.
TEST_F(RideAllocationTest, FramesOfAJumpDoNotAllocate) {
    launchUndrawn();
    ASSERT_NO_FATAL_FAILURE(startRun());
    roseFlightOutOfReach();
    drawFromNowOn();
    h().wait(0.5);
    tapSky();
    constexpr int kFrames = 70;  // the jump and the resume of the running sound
    const long before = allocations.load();
    h().step(kFrames);
    const long made = allocations.load() - before;
    EXPECT_LT(made, kFrames / 10) << made << " allocations in " << kFrames << " frames after a jump";
}

}  // namespace
}  // namespace game_test
