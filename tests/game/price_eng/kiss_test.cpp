// The kiss and the ending: the kissing couple comes in under the last flash, its lips can be
// tapped 2.67 s later, once; the hearts fly, the petals fall, the kiss plays; 2.6 s after the tap
// the couple's idle and the ending come together, and the settings panel opens with its level
// button pulsing.
#include <algorithm>

#include "tests/game/price_eng/price_fixture.h"

#include "engine/render/menu.h"
#include "engine/render/particle_system.h"

namespace game_test {
namespace {

class KissTest : public PriceTest {
protected:
    void SetUp() override {
        PriceTest::SetUp();
        launchPrice();
    }
    int particleEffects() const {
        int n = 0;
        for (engine::Node* child : scene()->children())
            if (dynamic_cast<engine::ParticleSystem*>(child)) ++n;
        return n;
    }
};

TEST_F(KissTest, TheLipsShowAfterTheCoupleHasTurnedAndTakeOneTap) {
    ASSERT_NO_FATAL_FAILURE(playUpTo(4));
    ASSERT_NO_FATAL_FAILURE(sprayMarks(2, 1));
    ASSERT_TRUE(waitUntil([&] { return node("Kiss_Anim") != nullptr; }, 3.0));
    skeleton::SkeletonAnimation* couple = skeletonNode("Kiss_Anim");
    EXPECT_EQ(couple->currentAnimation(0), "Idle2");
    // The couple comes in under the white screen, which is drawn over it while it fades.
    EXPECT_EQ(sprite("White_Screen")->opacity(), 255);
    EXPECT_GT(sprite("White_Screen")->localZOrder(), couple->localZOrder());
    EXPECT_GT(skeletonNode("Prince_Anim")->position().x, 1024.f);
    engine::Sprite* lips = sprite("Kiss_Lips");
    // Before they show, a tap there does nothing.
    h().wait(2.0);
    ASSERT_FALSE(lips->isVisible());
    tap(lips->position());
    EXPECT_FALSE(playedEffect("sounds_standard_soundkiss.mp3"));
    ASSERT_TRUE(waitUntil([&] { return lips->isVisible() && lips->numberOfRunningActions() == 0; }, 1.0));
    EXPECT_TRUE(sprite("Kiss_Lips_Spray")->isVisible());

    const int effects = particleEffects();
    const int taps = timesPlayed("tap.mp3");
    tap(lips->position());
    EXPECT_EQ(timesPlayed("tap.mp3"), taps + 1);
    EXPECT_EQ(timesPlayed("sounds_standard_soundkiss.mp3"), 1);
    EXPECT_NE(member("Kiss_Sound_Id"), 0);
    EXPECT_EQ(couple->currentAnimation(0), "Tap");
    EXPECT_EQ(particleEffects(), effects + 1) << "no petals";
    // A second tap while the lips pop away does nothing.
    tap(lips->position());
    EXPECT_EQ(timesPlayed("sounds_standard_soundkiss.mp3"), 1);
    EXPECT_EQ(timesPlayed("tap.mp3"), taps + 1);

    // The hearts grow after 0.3 s and fly up to their places: the highest point each reaches,
    // and where it is then.
    h().wait(0.45);
    for (int i = 1; i <= 3; ++i) EXPECT_FLOAT_EQ(sprite("Kiss_Heart_" + std::to_string(i))->scaleX(), 1.f) << i;
    Vec2 highest[4] = {};
    for (int frame = 0; frame < 45; ++frame) {
        h().step();
        for (int i = 1; i <= 3; ++i) {
            const Vec2 at = sprite("Kiss_Heart_" + std::to_string(i))->position();
            if (at.y > highest[i].y) highest[i] = at;
        }
    }
    const float endX[] = {0.f, 445.45f, 585.45f, 725.45f};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(highest[i].x, endX[i], 4.5f) << i;  // within a frame's step
        EXPECT_NEAR(highest[i].y, 510.f, 5.f) << i;
    }
    EXPECT_FLOAT_EQ(lips->scaleX(), 0.f);
    // Once the lips have rested, they are gone for good: scaled to nothing, no box to tap.
    h().wait(3.0);
    EXPECT_EQ(lips->numberOfRunningActions(), 0u);
    tap(lips->position());
    EXPECT_EQ(timesPlayed("sounds_standard_soundkiss.mp3"), 1);
}

TEST_F(KissTest, TheEndingAndTheCouplesIdleComeTogether) {
    ASSERT_NO_FATAL_FAILURE(playUpTo(5));
    ASSERT_TRUE(waitUntil([&] { return sprite("Kiss_Lips")->numberOfRunningActions() == 0; }, 1.0));
    tap(sprite("Kiss_Lips")->position());
    skeleton::SkeletonAnimation* couple = skeletonNode("Kiss_Anim");
    auto* level = need<engine::MenuItem>("Level_Item");
    ASSERT_NE(level, nullptr);
    h().wait(2.5);
    EXPECT_TRUE(couple->isVisible());
    EXPECT_EQ(couple->currentAnimation(0), "Tap");
    EXPECT_FALSE(playedEffect("effect_clap_1.mp3"));
    EXPECT_FALSE(level->isEnabled());

    h().wait(0.1);
    // Both call-backs of the tap have run.
    EXPECT_FALSE(couple->isVisible());
    EXPECT_GT(couple->queuedCount(1), 400u) << "the couple does not idle";
    EXPECT_EQ(member("Kiss_Sound_Id"), 0);
    EXPECT_EQ(liveEffects("sounds_standard_soundkiss.mp3"), 0);
    EXPECT_TRUE(playedEffect("effect_clap_1.mp3"));
    skeleton::SkeletonAnimation* princess = skeletonNode("Princess_Anim");
    skeleton::SkeletonAnimation* prince = skeletonNode("Prince_Anim");
    EXPECT_NEAR(princess->position().x, 512.f - 220.f, 0.01f);
    EXPECT_NEAR(prince->position().x, 512.f + 280.f, 0.01f);
    EXPECT_EQ(princess->localZOrder(), 5);
    EXPECT_EQ(prince->localZOrder(), 5);
    EXPECT_EQ(slotAlpha("Princess_Anim", "Crown"), 1.f);
    EXPECT_EQ(slotAlpha("Princess_Anim", "Lips"), 1.f);
    EXPECT_EQ(slotAlpha("Prince_Anim", "Crown2"), 1.f);

    // The panel folds out by itself and its level button pulses, with nothing more to play.
    h().wait(1.2);
    EXPECT_TRUE(level->isVisible());
    EXPECT_TRUE(level->isEnabled());
    EXPECT_GT(centerOf("Level_Item").x, centerOf("Setting_Item").x + 100.f) << "not folded out";
    EXPECT_GT(level->numberOfRunningActions(), 0u);
    const float a = level->scaleX();
    h().wait(0.2);
    EXPECT_NE(level->scaleX(), a) << "the level button does not pulse";
    h().tap(centerOf("Level_Item"));
    ASSERT_TRUE(waitUntil([&] { return sceneName() == "LevelScreen"; }, 2.0));
}

// In the final pose the couple stands whole on the screen, crowns and all, through every breath
// of their idle: nothing they wear is cut off by the top edge.
TEST_F(KissTest, TheFinalPoseShowsBothCrownsWhole) {
    ASSERT_NO_FATAL_FAILURE(playUpTo(5));
    tap(sprite("Kiss_Lips")->position());
    h().wait(2.7);
    for (const char* name : {"Princess_Anim", "Prince_Anim"}) {
        skeleton::SkeletonAnimation* character = skeletonNode(name);
        float top = -1e9f;
        for (int frame = 0; frame < 150; ++frame) {  // more than one 2 s breath
            h().step();
            top = std::max(top, character->boundingBox().maxY());
        }
        EXPECT_LE(top, 768.f) << name << " reaches above the top edge";
    }
}

TEST_F(KissTest, TheBackKeyLeavesTheEndingForTheLevelMap) {
    ASSERT_NO_FATAL_FAILURE(playUpTo(5));
    tap(sprite("Kiss_Lips")->position());
    h().wait(3.0);
    h().keyBack();
    h().step();
    EXPECT_EQ(sceneName(), "LevelScreen");
}

}  // namespace
}  // namespace game_test
