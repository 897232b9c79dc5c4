// The tiara and the crown: dragged onto the head they are put on (slot shown, the wearer's
// "Crown_Apply", a sparkle, the tray away, the flash 2 s later); let go elsewhere they glide home
// pulsing and cannot be taken again until they are back.
#include <cmath>

#include "tests/game/price_eng/price_fixture.h"

namespace game_test {
namespace {

struct Crowning {
    const char* tool;
    int step;
    const char* wearer;
    const char* slot;
    double idleAfter;
};
void PrintTo(const Crowning& c, std::ostream* out) { *out << c.tool; }

class CrowningTest : public PriceTest, public ::testing::WithParamInterface<Crowning> {};

TEST_P(CrowningTest, DraggedOntoTheHeadItIsPutOn) {
    const Crowning c = GetParam();
    launchPrice();
    ASSERT_NO_FATAL_FAILURE(playUpTo(c.step));
    engine::Sprite* tool = sprite(c.tool);
    skeleton::SkeletonAnimation* wearer = skeletonNode(c.wearer);
    down(tool->position());
    EXPECT_EQ(member("Selected_Tool"), c.step);
    EXPECT_EQ(member("Hint_Step"), 1);
    // The hand taps the head while the tool is held; the tool keeps pulsing.
    h().step(3);
    EXPECT_TRUE(sprite("Hand_Hint")->isVisible());
    EXPECT_EQ(sprite("Hand_Hint")->position(), kHead.origin);
    EXPECT_EQ(tool->numberOfRunningActions(), 1u);

    // Just beside the head: nothing yet.
    const engine::Size size = tool->boundingBox().size;
    move({kHead.minX() - size.width / 2 - 5.f, kHead.midY()});
    EXPECT_NE(tool->tag(), 1);
    const int sparkles = timesPlayed("object_tap_sparkle.mp3");
    move(kOnHead);
    EXPECT_EQ(tool->tag(), 1);
    EXPECT_FALSE(tool->isVisible());
    EXPECT_EQ(tool->position(), Vec2(200.f, -200.f));
    EXPECT_EQ(slotAlpha(c.wearer, c.slot), 1.f);
    EXPECT_EQ(wearer->currentAnimation(0), "Crown_Apply");
    EXPECT_EQ(timesPlayed("object_tap_sparkle.mp3"), sparkles + 1);
    EXPECT_FALSE(sprite("Hand_Hint")->isVisible());
    EXPECT_NEAR(sprite("Tool_Panel")->position().x, 1301.53f, 0.01f);
    EXPECT_EQ(member("Selected_Tool"), 0);
    // Further moves and the release change nothing.
    move({600.f, 400.f});
    up({600.f, 400.f});
    EXPECT_EQ(tool->position(), Vec2(200.f, -200.f));

    // The wearer idles again after the show-off; the flash comes 2 s after the placing (two
    // frames have passed since).
    h().wait(1.85);
    EXPECT_EQ(wearer->queuedCount(1), 0u);
    EXPECT_EQ(sprite("White_Screen")->opacity(), 0);
    h().wait(c.idleAfter - 1.85);
    EXPECT_GT(wearer->queuedCount(1), 400u) << "the idle programme did not restart";
    EXPECT_GT(sprite("White_Screen")->opacity(), 0);
}

TEST_P(CrowningTest, LetGoAwayFromTheHeadItGlidesHomeStillPulsing) {
    const Crowning c = GetParam();
    launchPrice();
    ASSERT_NO_FATAL_FAILURE(playUpTo(c.step));
    engine::Sprite* tool = sprite(c.tool);
    const Vec2 home = tool->position();
    const Vec2 release = home - Vec2(400.f, 0.f);  // 0.4 s from home
    down(home);
    move(release);
    up(release);
    EXPECT_FALSE(sprite("Hand_Hint")->isVisible());
    EXPECT_EQ(tool->localZOrder(), 1);
    EXPECT_EQ(tool->numberOfRunningActions(), 2u) << "the pulse and the glide";

    // Halfway home it cannot be taken.
    h().wait(0.2);
    const int taps = timesPlayed("tap.mp3");
    const Vec2 midway = tool->position();
    EXPECT_GT(midway.x, release.x + 100.f);
    EXPECT_LT(midway.x, home.x - 100.f);
    down(midway);
    EXPECT_EQ(timesPlayed("tap.mp3"), taps);
    EXPECT_EQ(member("Selected_Tool"), 0);
    up(midway);

    ASSERT_TRUE(waitUntil([&] { return tool->numberOfRunningActions() == 1; }, 0.5));
    EXPECT_NEAR(tool->position().x, home.x, 0.01f);
    EXPECT_NEAR(tool->position().y, home.y, 0.01f);
    EXPECT_NE(tool->tag(), 1);
    EXPECT_EQ(tool->opacity(), 255);
    down(home);
    EXPECT_EQ(member("Selected_Tool"), c.step);
    up(home);
}

INSTANTIATE_TEST_SUITE_P(TiaraAndCrown, CrowningTest,
                         ::testing::Values(Crowning{"Tiara_Tool", 1, "Princess_Anim", "Crown", 2.1},
                                           Crowning{"Crown_Tool", 2, "Prince_Anim", "Crown2", 2.0}),
                         [](const ::testing::TestParamInfo<Crowning>& info) { return std::string(info.param.tool); });

}  // namespace
}  // namespace game_test
