// The ring stage, the next button between the stages and what the scene sets up when it is
// built.
#include "engine/audio/audio_engine.h"
#include "tests/game/phase4/phase4_fixture.h"

namespace game_test {
namespace {

using NextTest = Phase4Test;

class RingTest : public Phase4Test {
protected:
    void SetUp() override {
        Phase4Test::SetUp();
        ASSERT_NO_FATAL_FAILURE(launchPhase4());
        ASSERT_NO_FATAL_FAILURE(playTo(3));
    }
};

// Building: the map will show the wedding's part, the wedding music plays.
TEST_F(NextTest, BuildingSetsTheGlobalsAndTheMusic) {
    launchPhase4();
    EXPECT_FLOAT_EQ(XPosition, -1364.f);
    EXPECT_TRUE(IsBgChange);
    EXPECT_EQ(engine::AudioEngine::instance().state().music.file, "Wedding.mp3");
    EXPECT_TRUE(engine::AudioEngine::instance().state().music.loop);
    EXPECT_EQ(stage(), 0);
    EXPECT_EQ(sprite("Next_Button")->scaleX(), 0.f);
}

// The Back key leads to the level map from any stage, also with an item in hand, and the map
// brings its own music back.
TEST_F(NextTest, BackLeadsToTheMapWithItsMusic) {
    launchPhase4();
    ASSERT_NO_FATAL_FAILURE(playTo(1));
    down("Candle_Layer", sprite("Matches_Tool")->position() + Vec2(-60.f, 40.f));
    ASSERT_EQ(member("Selected_Tool"), 3);
    h().keyBack();
    h().step();
    EXPECT_EQ(sceneName(), "LevelScreen");
    EXPECT_FALSE(IsBgChange);
    EXPECT_EQ(engine::AudioEngine::instance().state().music.file, "OtherView.mp3");
}

// The ring slides in on its stand and cannot be taken until it has arrived.
TEST_F(NextTest, TheRingCannotBeTakenWhileItSlidesIn) {
    launchPhase4();
    ASSERT_NO_FATAL_FAILURE(playTo(2));
    ASSERT_NO_FATAL_FAILURE(finishRoses());
    ASSERT_TRUE(waitUntil([&] { return nextInvites(); }, 1.0));
    tapNext();
    engine::Sprite* ring = sprite("Ring_Tool");
    h().wait(1.35);  // midway on its way in
    const Vec2 at = ring->position();
    down("Ring_Layer", at);
    EXPECT_EQ(member("Selected_Tool"), 0);
    up("Ring_Layer", at);
    h().wait(0.3);
    EXPECT_NEAR(ring->position().distance({808.51f, 280.42f}), 0.f, 1e-3f);
    down("Ring_Layer", ring->position());
    EXPECT_EQ(member("Selected_Tool"), 5);
    EXPECT_TRUE(need("Ring_Drop_Hint")->isVisible());
    up("Ring_Layer", ring->position());
    EXPECT_FALSE(need("Ring_Drop_Hint")->isVisible());
}

// Dropped with its box over the spot the ring is given: it sits on the spot, tag 1, the next
// button comes up; it cannot be taken away again.
TEST_F(RingTest, TheRingIsGivenOnTheMarkedSpot) {
    ASSERT_NO_FATAL_FAILURE(finishRing());
    engine::Sprite* ring = sprite("Ring_Tool");
    EXPECT_NEAR(ring->position().distance(kRingSpot), 0.f, 1e-3f);
    EXPECT_TRUE(playedEffect("object_tap_sparkle.mp3"));
    EXPECT_FALSE(need("Ring_Drop_Hint")->isVisible());
    EXPECT_TRUE(waitUntil([&] { return nextInvites(); }, 0.5));
    drag("Ring_Layer", kRingSpot, {800.f, 200.f});
    EXPECT_NEAR(ring->position().distance(kRingSpot), 0.f, 1e-3f);
}

// Dropped away from the spot it glides home at its small size and may be taken again.
TEST_F(RingTest, ARingDroppedAwayGoesHome) {
    engine::Sprite* ring = sprite("Ring_Tool");
    const Vec2 home = ring->position();
    drag("Ring_Layer", home, kRingSpot + Vec2(200.f, 0.f));
    EXPECT_NE(ring->tag(), 1);
    h().wait(0.5);
    EXPECT_NEAR(ring->position().distance(home), 0.f, 1e-3f);
    EXPECT_NEAR(ring->scaleX(), 0.85f, 1e-4f);
    EXPECT_FALSE(nextInvites());
    ASSERT_NO_FATAL_FAILURE(finishRing());
}

// The whole preparation: four taps, and the fourth opens the princess scene.
TEST_F(RingTest, TheFourthTapOpensThePrincess) {
    ASSERT_NO_FATAL_FAILURE(finishRing());
    ASSERT_TRUE(waitUntil([&] { return nextInvites(); }, 1.0));
    tapNext();  // down and up: the new scene runs from the frame after the tap
    h().step();
    EXPECT_EQ(sceneName(), "Price_Eng");
}

// A quick second tap while the button shrinks away does not skip the stage just come up: for
// each of the first three stages the two taps advance by one.
TEST_F(NextTest, ADoubleTapMovesOnOneStage) {
    launchPhase4();
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        if (step == 0) {
            ASSERT_NO_FATAL_FAILURE(finishHall());
        } else if (step == 1) {
            ASSERT_NO_FATAL_FAILURE(finishCandles());
        } else {
            ASSERT_NO_FATAL_FAILURE(finishRoses());
        }
        ASSERT_TRUE(waitUntil([&] { return nextInvites(); }, 1.0));
        tapNext();
        h().wait(0.1);
        ASSERT_GT(sprite("Next_Button")->scaleX(), 0.f) << "the shrink should still be on";
        tapNext();
        ASSERT_EQ(stage(), step + 1);
        h().wait(1.8);
        EXPECT_EQ(sprite("Next_Button")->scaleX(), 0.f);
    }
    EXPECT_EQ(sceneName(), "Phase4");
}

}  // namespace
}  // namespace game_test
