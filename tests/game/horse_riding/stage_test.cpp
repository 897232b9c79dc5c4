// The ride's stage before the run: the intro, the instructions and how they close, and the rose
// layout the seeded random source decides.
#include <vector>

#include "tests/game/horse_riding/ride_fixture.h"

namespace game_test {
namespace {

class RideStageTest : public RideTest {};

TEST_F(RideStageTest, IntroGivesWayToTheInstructionsAtTwoSeconds) {
    launchRide();
    EXPECT_FLOAT_EQ(XPosition, -953.74f);
    h().wait(1.0);
    for (const char* intro : {"Prince_Anim", "Figure_Anim", "Intro_Background"})
        EXPECT_TRUE(need(intro)->isVisible()) << intro << " belongs to the intro";
    EXPECT_FALSE(need("Horse_Anim")->isVisible());
    EXPECT_EQ(sprite("Black_Cover")->opacity(), 0);
    EXPECT_FLOAT_EQ(need("Hint_Layer")->scale(), 0.f);

    h().wait(kInstructionsShown - h().time());
    for (const char* intro : {"Prince_Anim", "Figure_Anim", "Intro_Background"})
        EXPECT_FALSE(need(intro)->isVisible()) << intro << " stays after the intro";
    EXPECT_TRUE(need("Horse_Anim")->isVisible());
    EXPECT_EQ(sprite("Black_Cover")->opacity(), 255);
    EXPECT_FLOAT_EQ(need("Hint_Layer")->scale(), 1.f);
    EXPECT_FALSE(running());
}

TEST_F(RideStageTest, CloseButtonSitsOnThePanelsTopRightCorner) {
    launchRide();
    h().wait(kInstructionsShown);
    const Rect panel = sprite("Hint_Panel")->boundingBox();
    const Rect close = sprite("Hint_Close")->boundingBox();
    EXPECT_NEAR(close.maxX(), panel.maxX(), 0.5f);
    EXPECT_NEAR(close.maxY(), panel.maxY(), 0.5f);
    EXPECT_GT(close.size.width, 60.f) << "big enough for a child's finger";
}

// Closing counts only on the close button, once the cover is black and still, and only once.
TEST_F(RideStageTest, InstructionsCloseOnceAndTheRunStartsASecondLater) {
    launchRide();
    h().wait(1.9);  // the cover is still fading in
    tapClose();
    h().wait(0.3);
    EXPECT_EQ(sprite("Black_Cover")->opacity(), 255) << "a tap while the cover fades in is ignored";

    tap({150.f, 150.f});  // beside the button
    h().wait(1.2);
    EXPECT_EQ(sprite("Black_Cover")->opacity(), 255);
    EXPECT_FALSE(running());

    tapClose();
    EXPECT_TRUE(playedEffect("tap.mp3"));
    h().wait(0.9);
    EXPECT_FALSE(running()) << "the run waits a second";
    ASSERT_TRUE(waitUntil([&] { return running(); }, 0.2));
    const int runSound = member("Run_Sound_Id");
    h().wait(0.2);
    EXPECT_EQ(sprite("Black_Cover")->opacity(), 0);
    EXPECT_FLOAT_EQ(need("Hint_Layer")->scale(), 0.f);
    EXPECT_EQ(sprite("Sky_Back")->tag(), game::Horse_Riding::kJumpsAllowed);
    EXPECT_EQ(need<skeleton::SkeletonAnimation>("Horse_Anim")->currentAnimation(0), "Run");
    EXPECT_EQ(liveEffects("Horse Running.mp3"), 1);

    // Where the close button was, a tap now only makes the horse jump.
    engine::AudioEngine::instance().clearRecord();
    h().tap(centerOf("Hint_Panel") + Vec2(262.f, 172.f));
    h().wait(1.5);
    EXPECT_EQ(member("Run_Sound_Id"), runSound);
    EXPECT_EQ(liveEffects("Horse Running.mp3"), 1) << "the run started only once";
    EXPECT_FALSE(playedEffect("tap.mp3"));
}

struct Layout {
    std::vector<Vec2> at;
};

TEST_F(RideStageTest, RosesLieInALineSetBySeed) {
    auto layout = [&](uint32_t seed) {
        launchRide(1024, 768, seed);
        Layout out;
        for (int i = 1; i <= kRoses; ++i) out.at.push_back(rose(i)->position());
        return out;
    };
    const Layout first = layout(11);
    const Layout again = layout(11);
    const Layout other = layout(12);
    ASSERT_EQ(first.at.size(), static_cast<std::size_t>(kRoses));
    int differ = 0;
    for (int i = 0; i < kRoses; ++i) {
        EXPECT_EQ(first.at[i].x, again.at[i].x) << "rose " << i + 1;
        EXPECT_EQ(first.at[i].y, again.at[i].y) << "rose " << i + 1;
        if (first.at[i].x != other.at[i].x || first.at[i].y != other.at[i].y) ++differ;
    }
    EXPECT_GT(differ, kRoses / 2) << "another seed lays the roses out anew";

    EXPECT_GE(first.at[0].x, 630.f);
    EXPECT_LT(first.at[0].x, 650.f);
    for (int i = 0; i < kRoses; ++i) {
        EXPECT_GE(first.at[i].y, 200.f);
        EXPECT_LT(first.at[i].y, 700.f);
        if (i == 0) continue;
        // The base steps 550 to 650, the jitter adds 0 to 20.
        const float gap = first.at[i].x - first.at[i - 1].x;
        EXPECT_GT(gap, 530.f - 0.01f) << "rose " << i + 1;
        EXPECT_LT(gap, 670.f + 0.01f) << "rose " << i + 1;
    }
    EXPECT_FLOAT_EQ(rose(1)->scale(), 0.8f);
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

// What the child sees collects the roses: the running horse's drawn body (with its saddle) lies
// on the collecting rectangle, at rest and at the top of a jump.
TEST_F(RideStageTest, DrawnBodyOfTheRunningHorseLiesOnTheCollectingBox) {
    launchRide();
    auto* horse = need<skeleton::SkeletonAnimation>("Horse_Anim");
    for (const char* slot : {"Tail", "Leg_Hind_Far", "Leg_Front_Far", "Neck", "Leg_Hind", "Leg_Front", "Mane", "Head", "Eye"})
        game::mHelper::hideSlot(horse, slot);
    auto expectAgree = [&](const char* when) {
        const Rect drawn = horse->boundingBox();
        const Rect box = body();
        EXPECT_NEAR(drawn.center().x, box.center().x, 15.f) << when;
        EXPECT_NEAR(drawn.center().y, box.center().y, 15.f) << when;
        EXPECT_NEAR(drawn.size.width, box.size.width, 0.1f * box.size.width) << when;
        EXPECT_NEAR(drawn.size.height, box.size.height, 0.15f * box.size.height) << when;
    };
    expectAgree("at rest");
    ASSERT_NO_FATAL_FAILURE(startRun());
    parkRoses();
    tapSky();
    h().wait(0.4 - 2.0 / 60.0);  // the top of the 0.83 s jump
    EXPECT_GT(bodyLift(), 70.f);
    expectAgree("at the top of a jump");
    // A rose drawn at 0.8 is 96 units across: it fits under the body with room to spare.
    EXPECT_NEAR(rose(1)->boundingBox().size.width, 96.f, 0.5f);
}

}  // namespace
}  // namespace game_test
