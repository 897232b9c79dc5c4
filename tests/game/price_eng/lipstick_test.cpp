// The lipstick: only rubs with its tip on the lips area count; each raises the area's opacity
// by 5 and shifts the lip slots by 0.003; the 49th finishes the lips. Let go, the finished
// lipstick drops away and the flash comes 2 s later; it cannot be taken again.
#include "tests/game/price_eng/price_fixture.h"

namespace game_test {
namespace {

class LipstickTest : public PriceTest {
protected:
    void SetUp() override {
        PriceTest::SetUp();
        launchPrice();
        ASSERT_NO_FATAL_FAILURE(playUpTo(3));
    }
};

TEST_F(LipstickTest, OnlyRubsOnTheLipsCountAndTheFortyNinthFinishes) {
    engine::Sprite* lipstick = sprite("Lipstick_Tool");
    engine::Sprite* area = sprite("Lips_Dumy");
    down(lipstick->position());
    EXPECT_EQ(member("Selected_Tool"), 3);
    EXPECT_EQ(lipstick->numberOfRunningActions(), 0u) << "taken up, it stops pulsing";
    EXPECT_FLOAT_EQ(lipstick->scaleX(), 1.f);
    EXPECT_TRUE(sprite("Hand_Hint")->isVisible());
    EXPECT_EQ(member("Hint_Step"), 2);

    // Rubbing beside the lips: the tip mark misses the area.
    const Rect lips = area->boundingBox();
    for (Vec2 beside : {lipstickFinger() + Vec2(lips.size.width + 40.f, 0.f), lipstickFinger() - Vec2(0.f, 100.f)}) {
        move(beside);
        EXPECT_EQ(area->opacity(), 0);
    }
    EXPECT_TRUE(sprite("Hand_Hint")->isVisible());
    EXPECT_FLOAT_EQ(slotAlpha("Princess_Anim", "Lips"), 0.f);

    for (int rub = 1; rub <= 48; ++rub) {
        move(lipstickFinger(rub % 2 ? 6.f : -6.f));
        ASSERT_EQ(area->opacity(), 5 * rub);
        ASSERT_EQ(lipstick->opacity(), 255) << "finished after only " << rub;
    }
    EXPECT_FALSE(sprite("Hand_Hint")->isVisible());
    EXPECT_NEAR(slotAlpha("Princess_Anim", "Lips"), 48 * 0.003, 1e-4);
    EXPECT_NEAR(slotAlpha("Princess_Anim", "Lips_d"), 1 - 48 * 0.003, 1e-4);
    const int sparkles = timesPlayed("object_tap_sparkle.mp3");
    move(lipstickFinger());
    EXPECT_EQ(area->opacity(), 245);
    EXPECT_EQ(lipstick->opacity(), 254);
    EXPECT_EQ(slotAlpha("Princess_Anim", "Lips"), 1.f);
    EXPECT_EQ(slotAlpha("Princess_Anim", "Lips_d"), 0.f);
    EXPECT_EQ(timesPlayed("object_tap_sparkle.mp3"), sparkles + 1);

    // Further rubs count no more; while the finger stays down no flash comes.
    for (int rub = 0; rub < 5; ++rub) move(lipstickFinger(rub % 2 ? 6.f : -6.f));
    EXPECT_EQ(area->opacity(), 245);
    EXPECT_EQ(timesPlayed("object_tap_sparkle.mp3"), sparkles + 1);
    h().wait(2.5);
    EXPECT_EQ(sprite("White_Screen")->opacity(), 0);
    EXPECT_EQ(member("Character_Step"), 3);
    up(lipstickFinger());
}

TEST_F(LipstickTest, LetGoUnfinishedItGlidesHome) {
    engine::Sprite* lipstick = sprite("Lipstick_Tool");
    const Vec2 home = lipstick->position();
    down(home);
    for (int rub = 0; rub < 10; ++rub) move(lipstickFinger(rub % 2 ? 6.f : -6.f));
    up(lipstickFinger());
    EXPECT_FALSE(sprite("Hand_Hint")->isVisible());
    const float seconds = home.distance(lipstickFinger()) * 0.001f;
    h().wait(seconds + 0.05);
    EXPECT_NEAR(lipstick->position().x, home.x, 0.01f);
    EXPECT_EQ(sprite("Lips_Dumy")->opacity(), 50) << "the rubs so far are kept";
    // Taken again, the count goes on from there.
    down(home);
    move(lipstickFinger());
    EXPECT_EQ(sprite("Lips_Dumy")->opacity(), 55);
    up(lipstickFinger());
}

// Let go, the finished lipstick drops off the bottom and the flash comes 2 s later, once: a
// second tap on the dropping lipstick must neither take it nor start a second flash (which would
// swap on past the perfume).
TEST_F(LipstickTest, FinishedItDropsAwayAndBringsOneFlash) {
    ASSERT_NO_FATAL_FAILURE(paintLips());
    engine::Sprite* lipstick = sprite("Lipstick_Tool");
    const Vec2 release = lipstickFinger();
    up(release);
    EXPECT_NEAR(sprite("Tool_Panel")->position().x, 1301.53f, 0.01f);
    EXPECT_EQ(lipstick->localZOrder(), 1);
    const int taps = timesPlayed("tap.mp3");
    down(lipstick->position());
    EXPECT_EQ(timesPlayed("tap.mp3"), taps);
    EXPECT_EQ(member("Selected_Tool"), 0);
    up(lipstick->position());
    h().wait(0.25);
    EXPECT_NEAR(lipstick->position().y, -200.f, 0.01f);

    h().wait(1.65);
    EXPECT_EQ(sprite("White_Screen")->opacity(), 0);
    h().wait(0.3);
    EXPECT_GT(sprite("White_Screen")->opacity(), 0);
    ASSERT_NO_FATAL_FAILURE(waitForStep(4));
    ASSERT_NO_FATAL_FAILURE(waitUntilReady("Perfume_Tool"));
    h().wait(3.0);
    EXPECT_EQ(member("Character_Step"), 4);
    EXPECT_EQ(node("Kiss_Anim"), nullptr) << "the kiss came without the perfume";
    // The lipstick has left to the right, at its tray height.
    EXPECT_NEAR(lipstick->position().x, 1024.f + 150.f, 0.01f);
    EXPECT_NEAR(lipstick->position().y, 316.11f, 0.01f);
}

}  // namespace
}  // namespace game_test
