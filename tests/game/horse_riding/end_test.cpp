// The end of the ride: after the ground's 22 passes (44 s) the far layers and the roses stop,
// a second later the end picture comes up and the next button leads to the wedding hall.
#include "tests/game/horse_riding/ride_fixture.h"

namespace game_test {
namespace {

// Rides the horse to its finish and checks what stops, what appears and where the player can go
// next. The set-up launches the ride, closes the instructions and notes the time once the running
// sound has started, so each case begins with the horse already galloping. Two cases then step
// frames until the sky's tag says the ride is over; the third leaves early with the back key.
class RideEndTest : public RideTest {
protected:
    void SetUp() override {
        RideTest::SetUp();
        launchRide();
        // A fatal assertion inside a helper only returns from that helper; this wrapper also ends
        // the set-up.
        ASSERT_NO_FATAL_FAILURE(startRun());
        runStart_ = h().time();
    }
    double runStart_ = 0;
};

TEST_F(RideEndTest, RideLasts44SecondsWithTheProgressBarFillingUp) {
    auto* bar = need<engine::ProgressBar>("Progress_Bar");
    h().wait(22.0);
    EXPECT_NEAR(bar->percentage(), 50.f, 1.f);
    ASSERT_NO_FATAL_FAILURE(rideToTheEnd());
    EXPECT_NEAR(h().time() - runStart_, 44.0, 0.1);
    EXPECT_FLOAT_EQ(bar->percentage(), 100.f);
    for (const char* layer : {"Sky_Layer", "Rock_Layer", "Back_Tree_Layer", "Ground_Layer"})
        EXPECT_EQ(need(layer)->numberOfRunningActions(), 0u) << layer << " still scrolls";
    // The layer never jumps back between passes: 22 passes of 2048 units add up to -45056, while
    // the strips inside it are moved along.
    EXPECT_FLOAT_EQ(need("Ground_Layer")->position().x, -22.f * 2048.f);
    EXPECT_EQ(need<skeleton::SkeletonAnimation>("Horse_Anim")->currentAnimation(0), "Idle");
    EXPECT_FALSE(playedEffect("effect_clap_1.mp3"));
}

TEST_F(RideEndTest, EndPictureThenNextButtonOpensTheWeddingHall) {
    ASSERT_NO_FATAL_FAILURE(rideToTheEnd());
    h().wait(0.9);
    EXPECT_FALSE(need("Ray")->isVisible()) << "the picture waits a second";
    EXPECT_FLOAT_EQ(sprite("Next_Button")->scaleX(), 0.f);
    h().tap(centerOf("Next_Button"));  // not yet there
    EXPECT_EQ(sceneName(), "Horse_Riding");

    // 0.9 s, the tap's two frames and this 0.2 s make about 1.13 s, just past the one-second
    // delay.
    h().wait(0.2);
    EXPECT_TRUE(playedEffect("effect_clap_1.mp3"));
    for (const char* shown : {"Intro_Background", "Figure_Anim", "Prince_Anim", "Ray", "Big_Rose"})
        EXPECT_TRUE(need(shown)->isVisible()) << shown;
    EXPECT_FALSE(need("Horse_Anim")->isVisible());
    EXPECT_FLOAT_EQ(need("Figure_Anim")->scaleX(), -1.2f) << "the horse turns to the prince";
    const float turned = need("Ray")->rotation();
    h().wait(1.0);
    EXPECT_NEAR(need("Ray")->rotation() - turned, 72.f, 1.f) << "360 degrees in 5 s";
    EXPECT_GT(sprite("Next_Button")->scaleX(), 0.5f);

    h().tap(centerOf("Next_Button"));
    EXPECT_TRUE(playedEffect("tap.mp3"));
    h().step();
    EXPECT_EQ(sceneName(), "Phase4");
}

TEST_F(RideEndTest, BackKeyDuringTheRunStopsTheGallopAndOpensTheMap) {
    h().wait(3.0);
    // The jump pauses the running sound, so the back key arrives while it is paused, not playing.
    tapSky();
    h().keyBack();
    EXPECT_EQ(liveEffects("Horse Running.mp3"), 0);
    h().step();
    EXPECT_EQ(sceneName(), "LevelScreen");
}

}  // namespace
}  // namespace game_test
