// Frames of a scene left alone must not allocate: whatever a scene runs every frame (actions,
// skeleton poses, particles, drawing) reuses what it has. Occasional allocations are fine (a
// timer that starts a new sway every few seconds); one or more per frame is the fault this
// catches. This binary counts every operator new of the process.

#include "tests/game/game_fixture.h"
#include "tests/game/counting_allocator.h"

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
