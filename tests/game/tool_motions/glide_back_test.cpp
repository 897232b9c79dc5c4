// An item let go away from its place goes under the others and glides home in 0.001 s per point,
// taking its waiting size on the way.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "game/kit/tools.h"
#include "tests/engine/core/core_fixture.h"

namespace game_test {
namespace {

using engine::Vec2;

// Each case places a node at `from`, enlarged and raised, passes it to game::glideBack, then steps
// frames to check it shortly before arrival and again at rest, where its scale must equal
// `designFactor`.
struct GlideBackCase {
    const char* what;
    Vec2 from;
    Vec2 home;
    float designFactor;
};

void PrintTo(const GlideBackCase& c, std::ostream* out) { *out << c.what; }

class GlideBackTest : public engine::testing::CoreFixture, public ::testing::WithParamInterface<GlideBackCase> {};

TEST_P(GlideBackTest, ReachesHomeAtItsWaitingSizeInTheGlideTime) {
    const GlideBackCase& c = GetParam();
    engine::Node* item = addNode("item");
    item->setPosition(c.from);
    // Scale 2 is above every case's `designFactor` and z order 5 differs from the expected 1, so a
    // glide that left either alone would fail.
    item->setScale(2.f);
    item->setLocalZOrder(5);

    const float t = game::glideBack(item, c.home, c.designFactor);
    EXPECT_NEAR(t, c.from.distance(c.home) * 0.001f, 1e-6f);
    EXPECT_EQ(item->localZOrder(), 1) << "back under the others at once";

    // At 60 frames a second, the 100-point case takes 0.1 s, so 6 frames; the case let go at home
    // gives 0 and skips the midway check.
    const int glideFrames = static_cast<int>(std::lround(t * 60.f));
    if (glideFrames > 2) {
        frames(glideFrames - 2);
        EXPECT_GT(item->position().distance(c.home), 0.5f) << "home before its glide time";
        EXPECT_GT(item->scaleX(), c.designFactor) << "at its waiting size before its glide time";
    }
    // Added to the frames already run, this goes well past the end: 4 + 8 = 12 frames for a
    // 6-frame glide.
    frames(glideFrames + 2);
    EXPECT_EQ(item->numberOfRunningActions(), 0u);
    EXPECT_LT(item->position().distance(c.home), 1e-3f);
    EXPECT_FLOAT_EQ(item->scaleX(), c.designFactor);
    EXPECT_FLOAT_EQ(item->scaleY(), c.designFactor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlideBackTest,
    ::testing::Values(GlideBackCase{"far_back_to_full_size", {900.f, 300.f}, {100.f, 500.f}, 1.f},
                      GlideBackCase{"near_back_to_the_small_size", {560.f, 400.f}, {500.f, 320.f}, 0.85f},
                      GlideBackCase{"let_go_at_home_takes_its_size_at_once", {300.f, 300.f}, {300.f, 300.f}, 0.85f}),
    [](const ::testing::TestParamInfo<GlideBackCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace game_test
