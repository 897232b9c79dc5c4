// The princess's scene on a wide screen: the layer squeezed to 0.75, the tools waiting beyond
// the right edge and resting on screen on the tray, and the whole scene playable by touch.
#include "tests/game/price_eng/price_fixture.h"

namespace game_test {
namespace {

class PriceWideTest : public PriceTest {
protected:
    void SetUp() override {
        PriceTest::SetUp();
        launchPrice(1920, 1080);
    }
    static bool onScreenPoint(Vec2 p) { return p.x > 0 && p.x < 1024 && p.y > 0 && p.y < 768; }
};

TEST_F(PriceWideTest, ToolsWaitOffScreenRestOnItAndTheWholeScenePlays) {
    ASSERT_TRUE(isIphone5);
    EXPECT_FLOAT_EQ(scene()->scaleX(), 0.75f);
    EXPECT_FLOAT_EQ(scene()->scaleY(), 1.f);
    for (const char* waiting : {"Crown_Tool", "Lipstick_Tool", "Perfume_Tool", "Tool_Panel"}) {
        const Rect box = sprite(waiting)->boundingBox();
        EXPECT_GT(onScreen({box.minX(), box.minY()}).x, 1024.f) << waiting << " shows before its turn";
    }
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        ASSERT_NO_FATAL_FAILURE(waitUntilReady(kTools[step]));
        EXPECT_TRUE(onScreenPoint(onScreen(sprite(kTools[step])->position())));
        EXPECT_TRUE(onScreenPoint(onScreen(sprite("Tool_Panel")->position())));
        if (step <= 2) {
            ASSERT_NO_FATAL_FAILURE(crown(kTools[step]));
        } else if (step == 3) {
            ASSERT_NO_FATAL_FAILURE(paintLips());
            up(lipstickFinger());
        } else {
            ASSERT_NO_FATAL_FAILURE(sprayMarks(1, 2));
        }
        if (step < 4) {
            ASSERT_NO_FATAL_FAILURE(waitForStep(step + 1));
        }
    }
    // The used tools and the tray have left the screen.
    ASSERT_TRUE(waitUntil([&] { return sprite("Kiss_Lips")->isVisible(); }, 6.0));
    for (const char* gone : {"Lipstick_Tool", "Perfume_Tool", "Tool_Panel"}) {
        const Vec2 at = onScreen(sprite(gone)->position());
        EXPECT_FALSE(onScreenPoint(at)) << gone << " at " << at.x << ", " << at.y;
    }
    ASSERT_TRUE(waitUntil([&] { return sprite("Kiss_Lips")->numberOfRunningActions() == 0; }, 1.0));
    EXPECT_TRUE(onScreenPoint(centerOf("Kiss_Lips")));
    h().tap(centerOf("Kiss_Lips"));
    EXPECT_TRUE(playedEffect("sounds_standard_soundkiss.mp3"));
    h().wait(4.0);
    EXPECT_TRUE(playedEffect("effect_clap_1.mp3"));
    // The ending's panel folds out on screen, its level button among the row.
    const Vec2 level = centerOf("Level_Item");
    EXPECT_TRUE(onScreenPoint(level)) << level.x << ", " << level.y;
    EXPECT_GT(level.x, centerOf("Setting_Item").x + 50.f);
    EXPECT_TRUE(onScreenPoint(centerOf("Princess_Anim")));
    EXPECT_TRUE(onScreenPoint(centerOf("Prince_Anim")));
}

}  // namespace
}  // namespace game_test
