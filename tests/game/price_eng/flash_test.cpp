// The white flash after each item: it rises 2 s (0.7 s after the perfume) after the item is
// done, the characters and tools swap under it, it fades out; touches are refused while it
// shows, so nothing can be taken while the stage changes.
#include "tests/game/price_eng/price_fixture.h"

namespace game_test {
namespace {

class FlashTest : public PriceTest {};

TEST_F(FlashTest, EachFlashSwapsInTheNextCharacterAndTool) {
    launchPrice();
    const float onStage = 512.f - 180.f, offStage = -670.f;
    struct Swap {
        int step;
        const char* onStageName;
        const char* offStageName;
        const char* tool;
    };
    const Swap swaps[] = {{2, "Prince_Anim", "Princess_Anim", "Crown_Tool"},
                          {3, "Princess_Anim", "Prince_Anim", "Lipstick_Tool"},
                          {4, "Prince_Anim", "Princess_Anim", "Perfume_Tool"}};
    for (const Swap& s : swaps) {
        SCOPED_TRACE(s.step);
        ASSERT_NO_FATAL_FAILURE(playUpTo(s.step));
        EXPECT_EQ(member("Character_Step"), s.step);
        EXPECT_EQ(member("Zoom_Target"), s.step);
        EXPECT_NEAR(skeletonNode(s.onStageName)->position().x, onStage, 0.01f);
        EXPECT_NEAR(skeletonNode(s.offStageName)->position().x, offStage, 0.01f);
        EXPECT_NEAR(sprite(s.tool)->position().x, kRestX, 0.01f);
        EXPECT_NEAR(sprite("Tool_Panel")->position().x, 801.53f, 0.01f);
        EXPECT_EQ(sprite("White_Screen")->opacity(), 0);
        EXPECT_FLOAT_EQ(sprite("White_Screen")->scaleX(), 1.f);
        // Start again from the beginning for the next row.
        launchPrice();
    }
}

TEST_F(FlashTest, TheFlashRisesCoversTheSwapAndFades) {
    launchPrice();
    ASSERT_NO_FATAL_FAILURE(crown("Tiara_Tool"));
    engine::Sprite* white = sprite("White_Screen");
    // Two frames have passed since the tiara went on.
    h().wait(2.0 - 2.0 / 60 + 0.3);
    EXPECT_EQ(white->opacity(), 255);
    EXPECT_NEAR(white->scaleX(), 1.2f, 0.01f);
    EXPECT_EQ(member("Character_Step"), 1);
    EXPECT_NEAR(skeletonNode("Princess_Anim")->position().x, 342.f, 0.01f) << "swapped before the screen was white";
    // The swap 0.8 s after the flash began, the characters 0.1 s later, the fade 0.2 s after it.
    h().wait(0.55);
    EXPECT_EQ(member("Character_Step"), 2);
    h().wait(0.08);
    EXPECT_NEAR(skeletonNode("Prince_Anim")->position().x, 332.f, 0.01f);
    EXPECT_EQ(white->opacity(), 255);
    ASSERT_TRUE(waitUntil([&] { return white->numberOfRunningActions() == 0; }, 2.0));
    EXPECT_EQ(white->opacity(), 0);
    EXPECT_FLOAT_EQ(white->scaleX(), 1.f);
}

// The crown rests on the tray before the flash has faded: a touch on it then is not taken, and
// the same touch after the fade takes it.
TEST_F(FlashTest, TouchesAreRefusedWhileTheFlashShows) {
    launchPrice();
    ASSERT_NO_FATAL_FAILURE(crown("Tiara_Tool"));
    engine::Sprite* crownTool = sprite("Crown_Tool");
    ASSERT_TRUE(waitUntil([&] { return crownTool->opacity() == 255; }, 5.0));
    ASSERT_TRUE(flashing()) << "the flash was over before the crown was ready";
    const int taps = timesPlayed("tap.mp3");
    const Vec2 at = crownTool->position();
    down(at);
    move({600.f, 500.f});
    EXPECT_EQ(timesPlayed("tap.mp3"), taps);
    EXPECT_EQ(member("Selected_Tool"), 0);
    EXPECT_NEAR(crownTool->position().x, at.x, 0.01f);
    up({600.f, 500.f});

    ASSERT_TRUE(waitUntil([&] { return !flashing(); }, 2.0));
    down(crownTool->position());
    EXPECT_EQ(timesPlayed("tap.mp3"), taps + 1);
    EXPECT_EQ(member("Selected_Tool"), 2);
    up(crownTool->position());
}

}  // namespace
}  // namespace game_test
