// The four tools: scrubbing, soaping, rinsing and combing, their sounds and the horse's
// reactions, what a release does with an unfinished tool, and the hand-over of a finished one.
#include <algorithm>
#include <cmath>

#include "tests/game/horse_clining/horse_fixture.h"

namespace game_test {
namespace {

class HorseToolsTest : public HorseTest {
protected:
    void SetUp() override {
        HorseTest::SetUp();
        launchWash();
        clearLeaves();
        engine::AudioEngine::instance().clearRecord();
    }
    float scrubMud() const { return slot("scrub_dirt"); }
};

// The brush works only where its point is on the horse's body picture: the scrub sound starts
// there, stops at once off the body, and is not restarted while it plays.
TEST_F(HorseToolsTest, ScrubSoundFollowsTheBodyAndIsNeverRestartedWhilePlaying) {
    downOn("Brush_Tool");
    EXPECT_TRUE(sprite("Hand_Hint")->isVisible()) << "the scrub gesture starts with the pick";
    rub(kBesideHorse, 3);
    EXPECT_EQ(liveEffects("tomato.mp3"), 0);
    EXPECT_EQ(scrubMud(), 1.f) << "no scrubbing beside the horse";
    EXPECT_TRUE(sprite("Hand_Hint")->isVisible());

    rub(kOnBody, 5);
    EXPECT_EQ(timesPlayed("tomato.mp3"), 1) << "started once, not once per move";
    EXPECT_EQ(liveEffects("tomato.mp3"), 1);
    EXPECT_FALSE(sprite("Hand_Hint")->isVisible());
    EXPECT_NEAR(scrubMud(), 1.f - 5 * 0.003f, 1e-4f);
    EXPECT_NEAR(slot("sponge_dirt2"), 1.f - 5 * 0.003f, 1e-4f);
    const nlohmann::json m = members();
    EXPECT_NEAR(m["Scrub_Dirt_Alpha"].get<double>(), 1.0 - 5 * 0.003, 1e-4);
    EXPECT_EQ(m["Selected_Tool"], 1);
    EXPECT_EQ(m["Zoom_Target"], 1);
    EXPECT_EQ(m["Hint_Step"], 2);
    EXPECT_NE(m["Loop_Sound_Id"], 0);

    rub(kBesideHorse);
    EXPECT_EQ(liveEffects("tomato.mp3"), 0) << "off the body the sound stops at once";
    rub(kOnBody, 2);
    EXPECT_EQ(timesPlayed("tomato.mp3"), 2);
    EXPECT_EQ(liveEffects("tomato.mp3"), 1);
    // Between the legs is off the picture too, though inside the horse's box.
    rub({300.f, 200.f});
    EXPECT_EQ(liveEffects("tomato.mp3"), 0);
    h().touchUp({300.f, 200.f});
}

// A tool let go before its step is done glides home in 0.001 s per point and the task stays
// where it was; the sponge and the jug also put the horse back into its idle loop.
TEST_F(HorseToolsTest, UnfinishedToolGlidesHomeAndTheTaskStays) {
    downOn("Brush_Tool");
    rub(kOnBody, 10);
    const float mud = scrubMud();
    const engine::Vec2 at = sprite("Brush_Tool")->position();
    h().touchUp(at);
    EXPECT_EQ(liveEffects("tomato.mp3"), 0);
    EXPECT_FALSE(sprite("Hand_Hint")->isVisible());
    const engine::Vec2 home(900.86f, 378.01f);
    const double glide = home.distance(at) * 0.001;
    h().wait(glide - 0.05);
    EXPECT_GT(sprite("Brush_Tool")->position().distance(home), 1.f) << "home too early";
    h().wait(0.07);
    EXPECT_LT(sprite("Brush_Tool")->position().distance(home), 0.01f);
    EXPECT_EQ(sprite("Brush_Tool")->opacity(), 255);
    EXPECT_EQ(scrubMud(), mud);
    EXPECT_NEAR(sprite("Sponge_Tool")->position().x, 1300.86f, 0.01f) << "no hand-over";

    // The sponge, let go unfinished: home, bubbles kept, horse idle again.
    scrubAndRelease();
    downOn("Sponge_Tool");
    rub(sprite(soap(1))->position(), 10);
    EXPECT_EQ(track(0), "Soap_Water_Apply");
    const int opacity = sprite(soap(1))->opacity();
    EXPECT_GT(opacity, 0);
    up(sprite("Sponge_Tool")->position());
    EXPECT_EQ(track(0), "");
    EXPECT_EQ(track(1), "Idle");
    EXPECT_EQ(sprite(soap(1))->opacity(), opacity);
    EXPECT_EQ(need<engine::Node>("Body_Dirt_Area")->tag(), 0);
    h().wait(1.5);
    EXPECT_LT(sprite("Sponge_Tool")->position().distance(home), 0.01f);
    EXPECT_NEAR(sprite("Jug_Tool")->position().x, 1250.f, 0.01f) << "no hand-over";
}

// The brush's step ends when the mud is gone: sparkle, joy, mud slots hidden; on release the
// brush leaves and the sponge slides in.
TEST_F(HorseToolsTest, ScrubbingFinishesAndHandsOverToTheSponge) {
    scrubUntilDone();
    EXPECT_EQ(scrubMud(), 0.f);
    EXPECT_EQ(slot("sponge_dirt2"), 0.f);
    EXPECT_TRUE(playedEffect("object_tap_sparkle.mp3"));
    EXPECT_TRUE(playedEffect("horse_happy.mp3"));
    const int hits = logCount("Hitt");
    EXPECT_GE(hits, 333);
    EXPECT_LE(hits, 335);
    rub(kOnBody, 5);
    EXPECT_EQ(logCount("Hitt"), hits) << "no scrubbing once clean";
    h().touchUp(kOnBody);
    waitForTool("Sponge_Tool", 900.86f);
    EXPECT_NEAR(sprite("Brush_Tool")->position().x, 1300.86f, 0.01f);
}

// After the soaping all 35 bubbles stand on the horse, however few the child raised; the rinse
// then needs 27 of them.
TEST_F(HorseToolsTest, SoapingLeavesAll35BubblesAndTheRinseNeeds27) {
    scrubAndRelease();
    downOn("Sponge_Tool");
    // A bubble fills after 42 touching moves.
    engine::Sprite* first = sprite(soap(29));
    for (int i = 0; i < 41; ++i) rub(first->position());
    EXPECT_EQ(first->opacity(), 246);
    rub(first->position());
    EXPECT_EQ(first->opacity(), 255);
    EXPECT_EQ(slot(soapSlot(29)), 1.f);
    EXPECT_EQ(liveEffects("soap_mask.mp3"), 1);
    h().touchUp(first->position());
    soapUntilDone();
    for (int k = 1; k <= kSoaps; ++k) {
        EXPECT_EQ(sprite(soap(k))->opacity(), 255) << k;
        EXPECT_EQ(slot(soapSlot(k)), 1.f) << k;
    }
    EXPECT_EQ(logCount("Bubble_Count "), 24) << "the count starts at 1: the 24th full bubble ends it";
    up(sprite("Sponge_Tool")->position());
    waitForTool("Jug_Tool", 850.f);

    // The jug: held, water showing and sounding; 27 rinsed bubbles finish it.
    engine::AudioEngine::instance().clearRecord();
    downOn("Jug_Tool");
    EXPECT_TRUE(sprite("Jug_Water")->isVisible());
    EXPECT_EQ(textureOf("Jug_Tool"), "use_phase2tooljug.png");
    EXPECT_EQ(liveEffects("waterfromrivertopot.mp3"), 1);
    EXPECT_EQ(track(0), "Soap_Water_Apply");
    up(sprite("Jug_Tool")->position());
    EXPECT_FALSE(sprite("Jug_Water")->isVisible());
    EXPECT_EQ(textureOf("Jug_Tool"), "phase2tooljug.png");
    EXPECT_EQ(liveEffects("waterfromrivertopot.mp3"), 0);
    h().wait(0.5);
    rinseUntilDone();
    EXPECT_EQ(logCount("new Bubble_Count "), 27);
    for (int k = 1; k <= kSoaps; ++k) {
        EXPECT_EQ(sprite(soap(k))->opacity(), 0) << k;
        EXPECT_EQ(slot(soapSlot(k)), 0.f) << k;
    }
    EXPECT_EQ(slot("sponge_dirt"), 0.f);
    EXPECT_TRUE(playedEffect("horse_happy.mp3"));
    up(sprite("Jug_Tool")->position());
    waitForTool("Comb_Tool", 850.f);
    EXPECT_NEAR(sprite("Jug_Tool")->position().x, 1300.86f, 0.01f);
}

// The rinse takes all the dust off: the grey on the neck goes with the wet dirt on the body.
// It fades only while the jug itself is over the body, so a child who pours over the back, the
// neck and the head first, the jug held above the horse, would otherwise finish the rinse with
// the smudge still there, and keep it through the dance.
TEST_F(HorseToolsTest, TheRinseLeavesNoDustOnTheNeck) {
    scrubAndRelease();
    soapAndRelease();
    ASSERT_EQ(slot("scrub_dirt2"), 1.f) << "no dust on the neck before the rinse";
    downOn("Jug_Tool");
    // The bubbles the jug rinses from above the horse first, then the others.
    std::vector<int> order = {3, 4, 6, 7, 16, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};
    for (int k = 1; k <= kSoaps; ++k)
        if (std::find(order.begin(), order.end(), k) == order.end()) order.push_back(k);
    for (int k : order) {
        const engine::Vec2 at = jugFingerFor(sprite(soap(k))->position());
        for (int guard = 0; guard < 130 && sprite(soap(k))->opacity() != 0 && sprite("Jug_Tool")->opacity() != 254; ++guard)
            rub(at);
    }
    ASSERT_EQ(sprite("Jug_Tool")->opacity(), 254) << "the rinse never finished";
    EXPECT_LE(slot("sponge_dirt"), 0.f);
    EXPECT_LE(slot("scrub_dirt2"), 0.f) << "a grey smudge stays on the neck";
    up(sprite("Jug_Tool")->position());
    h().wait(3.0);
    EXPECT_LE(slot("scrub_dirt2"), 0.f);
}

class HorseCombTest : public HorseTest {
protected:
    void SetUp() override {
        HorseTest::SetUp();
        launchWash();
        washUpToComb();
        engine::AudioEngine::instance().clearRecord();
    }
};

// Where the comb covers both the mane and the tail, the mane is combed first; the tail only
// once the mane is clean. The sound plays while the comb is on dirt that is left.
TEST_F(HorseCombTest, CombCleansTheManeFirst) {
    // Bring the tail area next to the mane so that one comb position covers both.
    engine::Sprite* mane = sprite("Mane_Dirt_Area");
    engine::Sprite* tail = sprite("Tail_Dirt_Area");
    tail->setPosition(mane->position().x - 60.f, mane->position().y);
    const engine::Vec2 both(mane->position().x, mane->position().y);
    downOn("Comb_Tool");
    EXPECT_TRUE(need<engine::Node>("Mane_Hint")->isVisible());
    EXPECT_TRUE(need<engine::Node>("Tail_Hint")->isVisible());
    ASSERT_TRUE(sprite("Comb_Tool")->boundingBox().size.width > 0);
    rub(both);
    ASSERT_TRUE(sprite("Comb_Tool")->boundingBox().intersectsRect(tail->boundingBox()));
    ASSERT_TRUE(sprite("Comb_Tool")->boundingBox().intersectsRect(mane->boundingBox()));
    EXPECT_EQ(liveEffects("Velmo_comb.mp3"), 1);
    EXPECT_FALSE(need<engine::Node>("Mane_Hint")->isVisible());
    EXPECT_TRUE(need<engine::Node>("Tail_Hint")->isVisible());
    for (int i = 0; i < 233 && mane->opacity() != 0; ++i) rub(both);
    EXPECT_EQ(mane->opacity(), 21) << "235 moves clean the mane";
    EXPECT_EQ(tail->opacity(), 255) << "the tail waits for the mane";
    rub(both);
    EXPECT_EQ(mane->opacity(), 0);
    EXPECT_EQ(slot("cumb_Hair"), 0.f);
    EXPECT_EQ(tail->opacity(), 255);
    EXPECT_NE(sprite("Comb_Tool")->opacity(), 254);
    rub(both);
    EXPECT_EQ(tail->opacity(), 254);
    EXPECT_EQ(liveEffects("Velmo_comb.mp3"), 1) << "still on the tail's dirt";
    EXPECT_EQ(timesPlayed("Velmo_comb.mp3"), 1);
    for (int i = 0; i < 240 && tail->opacity() != 0; ++i) rub(both);
    EXPECT_EQ(tail->opacity(), 0);
    EXPECT_EQ(slot("Cumb_tail"), 0.f);
    EXPECT_EQ(sprite("Comb_Tool")->opacity(), 254);
    EXPECT_TRUE(playedEffect("HorseLegUp.mp3")) << "the tail finished last";
    EXPECT_EQ(track(0), "Dance");
    rub(both);
    EXPECT_EQ(liveEffects("Velmo_comb.mp3"), 0) << "no dirt left under the comb";
}

// Mane and tail combed apart, the tail first: the last one (the mane) ends the step without
// the hoof sound; the comb, which slid in to 850, returns to 900.86 before it leaves.
TEST_F(HorseCombTest, TailFirstThenManeAndTheCombsHomeIsFurtherRight) {
    downOn("Comb_Tool");
    for (int i = 0; i < 240 && sprite("Tail_Dirt_Area")->opacity() != 0; ++i) rub(sprite("Tail_Dirt_Area")->position());
    EXPECT_EQ(sprite("Tail_Dirt_Area")->opacity(), 0);
    EXPECT_NE(sprite("Comb_Tool")->opacity(), 254);
    for (int i = 0; i < 240 && sprite("Mane_Dirt_Area")->opacity() != 0; ++i) rub(sprite("Mane_Dirt_Area")->position());
    EXPECT_EQ(sprite("Comb_Tool")->opacity(), 254);
    EXPECT_FALSE(playedEffect("HorseLegUp.mp3"));
    EXPECT_EQ(timesPlayed("object_tap_sparkle.mp3"), 2);
    EXPECT_EQ(track(0), "Dance");

    const engine::Vec2 at = sprite("Comb_Tool")->position();
    h().touchUp(at);
    EXPECT_FALSE(need<engine::Node>("Mane_Hint")->isVisible());
    const engine::Vec2 home(900.86f, 378.01f);
    // Home once the glide is over (the leave starts from there: a frame or two on by now).
    h().wait(home.distance(at) * 0.001);
    EXPECT_NEAR(sprite("Comb_Tool")->position().x, 900.86f, 15.f);
    EXPECT_EQ(sceneName(), "Horse_Clining") << "the close-up comes after the comb has left";
}

}  // namespace
}  // namespace game_test
