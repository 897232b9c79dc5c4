// The bath phase: tools that are ready only when they should be, foaming with the sponge,
// rinsing with the jug, the hand-over between them on release, and the way out.
#include <cmath>

#include "tests/game/prince_spa/spa_fixture.h"

namespace game_test {
namespace {

class SpaBathTest : public SpaTest {
protected:
    void SetUp() override {
        SpaTest::SetUp();
        launchSpa();
    }

    // Touches down on a tool, moves the finger by `by` and says whether the tool followed.
    bool toolFollows(const std::string& tool, engine::Vec2 by) {
        const engine::Vec2 at = centerOf(tool);
        h().touchDown(at);
        const engine::Vec2 target(at.x + by.x, at.y + by.y);
        h().touchMove(target);
        const engine::Vec2 now = sprite(tool)->position();
        h().touchUp(target);
        return std::abs(now.x - target.x) < 0.01f && std::abs(now.y - target.y) < 0.01f;
    }

    // Foams with the sponge and waits for the jug; leaves the scene in the jug phase.
    void toJugPhase() {
        bathWithSpongeReady();
        foamAndRelease();
        waitForJug();
    }
};

// The sponge is not picked before the bath (even when otherwise ready), nor while it slides in;
// it is once it has arrived.
TEST_F(SpaBathTest, SpongeIsPickedOnlyWhenReady) {
    engine::Sprite* sponge = sprite("Sponge_Tool");
    // Before the bath: on stage and at the ready opacity, but not yet handed out.
    sponge->setPosition(600, 300);
    sponge->setOpacity(255);
    h().step();
    EXPECT_FALSE(toolFollows("Sponge_Tool", {-100, 100}));
    EXPECT_FALSE(playedEffect("tap.mp3"));
    sponge->setPosition(1165.25f, 585.17f);
    sponge->setOpacity(254);

    startBath();
    h().wait(0.3);  // sliding in
    ASSERT_LT(sponge->position().x, 1165.f);
    ASSERT_GT(sponge->position().x, 700.f);
    EXPECT_EQ(sponge->opacity(), 254);
    EXPECT_FALSE(toolFollows("Sponge_Tool", {-100, -100}));

    ASSERT_TRUE(waitUntil([&] { return sponge->opacity() == 255; }, 1.0));
    EXPECT_NEAR(sponge->position().x, 665.25f, 0.01f);
    EXPECT_TRUE(toolFollows("Sponge_Tool", {-100, -100}));
}

// The jug is not picked while it waits off stage or slides in after the foaming; it is once
// it has arrived and pulses.
TEST_F(SpaBathTest, JugIsPickedOnlyWhenReady) {
    bathWithSpongeReady();
    engine::Sprite* jug = sprite("Jug_Tool");
    // During the foaming the jug is parked.
    jug->setPosition(880, 448);
    h().step();
    EXPECT_FALSE(toolFollows("Jug_Tool", {-100, 0}));
    jug->setPosition(1250, 448.01f);

    foamAndRelease();
    ASSERT_TRUE(waitUntil([&] { return jug->position().x < 1100.f; }, 2.0));  // sliding in
    EXPECT_EQ(jug->opacity(), 254);
    EXPECT_FALSE(toolFollows("Jug_Tool", {-100, 0}));
    EXPECT_EQ(liveEffects("waterfromrivertopot.mp3"), 0);

    waitForJug();
    EXPECT_NEAR(jug->position().x, 880.f, 0.01f);
    h().touchDown(centerOf("Jug_Tool"));
    EXPECT_EQ(liveEffects("waterfromrivertopot.mp3"), 1);
    EXPECT_TRUE(need("Jug_Water")->isVisible());
    EXPECT_EQ(textureOf("Jug_Tool"), "use_phase1tooljug.png");
    h().touchUp(centerOf("Jug_Tool"));
}

// The foaming ends when the ninth bubble completes (the count starts at 1): with the areas
// foamed one at a time, eight leave the sponge ready; the ninth finishes, filling every area and
// every foam slot at once.
TEST_F(SpaBathTest, FoamingDoneAtTheNinthCompletedBubble) {
    bathWithSpongeReady();
    engine::Log::clearCaptured();
    h().touchDown(centerOf("Sponge_Tool"));
    const engine::Size box = sprite("Sponge_Tool")->boundingBox().size;
    const int finished = workOneAtATime(
        box, {}, [&](int k) { return sprite(bubble(k))->opacity() == 255; },
        [&](int count) {
            if (count < 9) {
                EXPECT_EQ(sprite("Sponge_Tool")->opacity(), 255) << count << " bubbles";
                EXPECT_EQ(bubblesAt(255), count);
                EXPECT_FALSE(playedEffect("object_tap_sparkle.mp3")) << count << " bubbles";
            }
        },
        [&] { return sprite("Sponge_Tool")->opacity() == 254; });
    EXPECT_EQ(finished, 9);
    EXPECT_EQ(sprite("Sponge_Tool")->opacity(), 254);

    const auto counts = logLines("Bubble_Count ");
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), "Bubble_Count 10");
    EXPECT_EQ(bubblesAt(255), kBubbles);
    auto* tub = skeletonNode("Bath_Anim");
    for (int k = 1; k <= kBubbles; ++k) EXPECT_FLOAT_EQ(tub->slotAlpha(bubbleSlot(k)), 1.f) << "bubble " << k;
    EXPECT_TRUE(playedEffect("object_tap_sparkle.mp3"));
    h().touchUp(sprite("Sponge_Tool")->position());
}

// One stroke over a fresh area raises its counter by 3 and its foam slot by 0.008; a completed
// area is shown in full and is not touched again.
TEST_F(SpaBathTest, FoamGrowsStrokeByStroke) {
    bathWithSpongeReady();
    auto* tub = skeletonNode("Bath_Anim");
    // Area 10 lies apart from the others.
    const engine::Vec2 at = centerOf(bubble(10));
    h().touchDown(centerOf("Sponge_Tool"));
    scrub(at, 10);
    EXPECT_EQ(sprite(bubble(10))->opacity(), 30);
    EXPECT_NEAR(tub->slotAlpha(bubbleSlot(10)), 0.08f, 1e-4f);
    EXPECT_EQ(sprite(bubble(1))->opacity(), 0);
    scrub(at, 69);
    EXPECT_EQ(sprite(bubble(10))->opacity(), 237);
    EXPECT_LT(tub->slotAlpha(bubbleSlot(10)), 1.f);
    scrub(at, 1);
    EXPECT_EQ(sprite(bubble(10))->opacity(), 255);
    EXPECT_FLOAT_EQ(tub->slotAlpha(bubbleSlot(10)), 1.f);
    scrub(at, 5);
    EXPECT_EQ(sprite(bubble(10))->opacity(), 255);
    EXPECT_FLOAT_EQ(tub->slotAlpha(bubbleSlot(10)), 1.f);
    h().touchUp(at);
}

// The soap sound plays while the sponge is over the tub, stops when it leaves it, comes back
// when it returns, and stops on release; there is never more than one.
TEST_F(SpaBathTest, SoapSoundOnAndOffTheTub) {
    bathWithSpongeReady();
    const engine::Vec2 overTub(480, 450), aboveTub(480, 700), besideTub(60, 450);
    h().touchDown(centerOf("Sponge_Tool"));
    struct Move {
        engine::Vec2 to;
        int soap;
    };
    const Move moves[] = {{overTub, 1}, {overTub, 1}, {aboveTub, 0}, {overTub, 1}, {besideTub, 0}, {overTub, 1}};
    for (const Move& m : moves) {
        h().touchMove(m.to);
        EXPECT_EQ(liveEffects("soap_mask.mp3"), m.soap) << "at " << m.to.x << ", " << m.to.y;
    }
    h().touchUp(overTub);
    EXPECT_EQ(liveEffects("soap_mask.mp3"), 0);
}

// The hand hint sweeps while a tool is held and stops once the sponge reaches the tub.
TEST_F(SpaBathTest, HandHintSweepsUntilTheToolWorks) {
    bathWithSpongeReady();
    h().touchDown(centerOf("Sponge_Tool"));
    h().touchMove({700, 650});
    EXPECT_TRUE(need("Hand_Hint")->isVisible());
    EXPECT_GT(need("Hand_Hint")->numberOfRunningActions(), 0u);
    h().touchMove({480, 450});
    EXPECT_FALSE(need("Hand_Hint")->isVisible());
    EXPECT_EQ(need("Hand_Hint")->numberOfRunningActions(), 0u);
    h().touchUp({480, 450});
}

// The step finishing mid-drag changes nothing under the finger: the sponge keeps following it,
// the jug stays away; only the release sends the sponge off and brings the jug in.
TEST_F(SpaBathTest, HandOverOnlyOnRelease) {
    bathWithSpongeReady();
    h().touchDown(centerOf("Sponge_Tool"));
    foamUntilDone();
    ASSERT_EQ(sprite("Sponge_Tool")->opacity(), 254);

    const engine::Vec2 jugParked = sprite("Jug_Tool")->position();
    for (engine::Vec2 p : {engine::Vec2(300, 300), engine::Vec2(500, 200), engine::Vec2(600, 420)}) {
        h().touchMove(p);
        EXPECT_FLOAT_EQ(sprite("Sponge_Tool")->position().x, p.x);
        EXPECT_FLOAT_EQ(sprite("Sponge_Tool")->position().y, p.y);
    }
    h().wait(2.0);
    EXPECT_FLOAT_EQ(sprite("Jug_Tool")->position().x, jugParked.x);
    EXPECT_EQ(sprite("Jug_Tool")->opacity(), 254);

    h().touchUp({600, 420});
    waitForJug();
    EXPECT_NEAR(sprite("Jug_Tool")->position().x, 880.f, 0.01f);
    h().wait(1.0);
    EXPECT_GT(sprite("Sponge_Tool")->position().x, 1024.f) << "the sponge has left the stage";
    EXPECT_EQ(sprite("Sponge_Tool")->opacity(), 254);
}

// The rinse ends at the tenth rinsed bubble: with the areas rinsed one at a time, nine leave
// the jug ready; the tenth finishes and clears every area and slot.
TEST_F(SpaBathTest, RinseDoneAtTheTenthRinsedBubble) {
    toJugPhase();
    engine::Log::clearCaptured();
    h().touchDown(centerOf("Jug_Tool"));
    scrub(sprite("Jug_Tool")->position());
    const engine::Size box = sprite("Jug_Water_Dumy")->boundingBox().size;
    const engine::Vec2 offset = sprite("Jug_Water_Dumy")->position() - sprite("Jug_Tool")->position();
    const int finished = workOneAtATime(
        box, offset, [&](int k) { return sprite(bubble(k))->opacity() == 0; },
        [&](int count) {
            if (count < 10) {
                EXPECT_EQ(sprite("Jug_Tool")->opacity(), 255) << count << " bubbles";
                EXPECT_EQ(bubblesAt(0), count);
            }
        },
        [&] { return sprite("Jug_Tool")->opacity() == 254; });
    EXPECT_EQ(finished, 10);
    EXPECT_EQ(sprite("Jug_Tool")->opacity(), 254);

    const auto counts = logLines("new Bubble_Count ");
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), "new Bubble_Count 10");
    EXPECT_EQ(bubblesAt(0), kBubbles);
    auto* tub = skeletonNode("Bath_Anim");
    for (int k = 1; k <= kBubbles; ++k) EXPECT_FLOAT_EQ(tub->slotAlpha(bubbleSlot(k)), 0.f) << "bubble " << k;
    EXPECT_TRUE(playedEffect("object_tap_sparkle.mp3"));
    h().touchUp(sprite("Jug_Tool")->position());
}

// One pour over a full area lowers its counter by 2 and its slot by 0.004; it is rinsed once
// the counter drops below 16.
TEST_F(SpaBathTest, RinseLowersAStrokeAtATime) {
    toJugPhase();
    auto* tub = skeletonNode("Bath_Anim");
    h().touchDown(centerOf("Jug_Tool"));
    scrub(sprite("Jug_Tool")->position());
    const engine::Vec2 at = jugFingerFor(centerOf(bubble(10)));
    scrub(at, 10);
    EXPECT_EQ(sprite(bubble(10))->opacity(), 235);
    EXPECT_NEAR(tub->slotAlpha(bubbleSlot(10)), 0.96f, 1e-4f);
    scrub(at, 109);
    EXPECT_EQ(sprite(bubble(10))->opacity(), 17);
    EXPECT_GT(tub->slotAlpha(bubbleSlot(10)), 0.f);
    scrub(at, 1);
    EXPECT_EQ(sprite(bubble(10))->opacity(), 0);
    EXPECT_FLOAT_EQ(tub->slotAlpha(bubbleSlot(10)), 0.f);
    h().touchUp(at);
}

// A jug released before the rinse is done goes home, stops its water and restarts the tub's
// idle loop.
TEST_F(SpaBathTest, EarlyJugReleaseRestartsTheBathIdle) {
    toJugPhase();
    auto* tub = skeletonNode("Bath_Anim");
    h().touchDown(centerOf("Jug_Tool"));
    const engine::Vec2 at = jugFingerFor(centerOf(bubble(1)));
    scrub(sprite("Jug_Tool")->position());
    h().wait(4.0);  // the idle queue moves on
    const std::size_t queuedBefore = tub->queuedCount(1);
    ASSERT_LT(queuedBefore, 499u);
    engine::Log::clearCaptured();

    h().touchUp(at);
    EXPECT_TRUE(engine::Log::contains("Bath_Idel"));
    EXPECT_EQ(tub->currentAnimation(1), "Idle");
    EXPECT_EQ(tub->queuedCount(1), 499u);
    EXPECT_EQ(liveEffects("waterfromrivertopot.mp3"), 0);
    EXPECT_FALSE(need("Jug_Water")->isVisible());
    EXPECT_EQ(textureOf("Jug_Tool"), "phase1tooljug.png");
    h().wait(1.0);
    EXPECT_NEAR(sprite("Jug_Tool")->position().x, 900.86f, 0.01f);
    EXPECT_NEAR(sprite("Jug_Tool")->position().y, 448.01f, 0.01f);
    EXPECT_EQ(sprite("Jug_Tool")->opacity(), 255) << "still ready to pick up again";
}

// A released sponge glides home in 0.001 s per point of distance.
TEST_F(SpaBathTest, ReturnGlideTakesAMillisecondPerPoint) {
    bathWithSpongeReady();
    const engine::Vec2 home = sprite("Sponge_Tool")->position();
    const engine::Vec2 offsets[] = {{-300, -200}, {-560, -480}, {200, 60}};
    for (engine::Vec2 off : offsets) {
        const engine::Vec2 release(home.x + off.x, home.y + off.y);
        const double seconds = std::hypot(off.x, off.y) * 0.001;
        SCOPED_TRACE("released " + std::to_string(seconds) + " s away");
        h().touchDown(home);
        h().touchMove(release);
        h().touchUp(release);
        const int frames = static_cast<int>(std::floor(seconds * 60));
        h().step(frames - 2);
        EXPECT_GT(sprite("Sponge_Tool")->position().distance(home), 1.f);
        h().step(3);
        EXPECT_LT(sprite("Sponge_Tool")->position().distance(home), 0.01f);
    }
}

// After the rinse the next button grows back and leads to the leg hair removal.
TEST_F(SpaBathTest, NextButtonAfterTheRinseLeadsToHairRemove) {
    toJugPhase();
    h().touchDown(centerOf("Jug_Tool"));
    rinseUntilDone();
    ASSERT_EQ(sprite("Jug_Tool")->opacity(), 254);
    EXPECT_FLOAT_EQ(sprite("Next_Button")->scaleX(), 0.f) << "not yet back";
    h().touchUp(sprite("Jug_Tool")->position());
    h().wait(0.5);
    EXPECT_GT(sprite("Next_Button")->scaleX(), 0.5f);
    h().tap(centerOf("Next_Button"));
    EXPECT_TRUE(playedEffect("tap.mp3"));
    h().step();
    EXPECT_EQ(sceneName(), "Hair_Remove");
}

// While the bath runs the next button has vanished and a tap where it stood does nothing.
TEST_F(SpaBathTest, NextButtonDoesNothingDuringTheBath) {
    const engine::Vec2 next = centerOf("Next_Button");
    bathWithSpongeReady();
    EXPECT_FLOAT_EQ(sprite("Next_Button")->scaleX(), 0.f);
    h().tap(next);
    h().step();
    EXPECT_EQ(sceneName(), "Prince_Spa");
}

// A quick second tap while the button shrinks away after starting the bath does not skip the
// bath.
TEST_F(SpaBathTest, SecondTapOnTheVanishingButtonDoesNotSkipTheBath) {
    const engine::Vec2 next = centerOf("Next_Button");
    startBath();
    ASSERT_GT(sprite("Next_Button")->scaleX(), 0.f);
    h().tap(next);
    h().step(2);
    EXPECT_EQ(sceneName(), "Prince_Spa");
}

}  // namespace
}  // namespace game_test
