// After the comb: the hoof close-up covers the wash (nothing of the wash runs meanwhile), the
// horse dances about 0.25 s after it is popped, and the next button leads to the ride.
#include "engine/scene/director.h"
#include "game/kit/navigation.h"
#include "tests/game/horse_clining/horse_fixture.h"

namespace game_test {
namespace {

class HorseFinaleTest : public HorseTest {
protected:
    void SetUp() override {
        HorseTest::SetUp();
        launchWash();
        washUpToComb();
    }
    // The wash's layer, also while it is covered.
    game::Horse_Clining* wash() const {
        for (const auto& scene : engine::Director::instance().sceneStack())
            for (engine::Node* child : scene->children())
                if (auto* found = dynamic_cast<game::Horse_Clining*>(child)) return found;
        return nullptr;
    }
    engine::Node* washNode(const std::string& name) const { return wash() ? wash()->findByName(name) : nullptr; }
    float nextButtonScale() const { return washNode("Next_Button")->scaleX(); }
};

TEST_F(HorseFinaleTest, CloseUpCoversTheWashThenTheHorseDancesAndTheNextButtonLeadsOn) {
    EXPECT_EQ(nextButtonScale(), 0.f) << "before the dance the next button cannot be seen";
    EXPECT_FALSE(engine::Director::instance().runningScene()->children().empty());
    // A tap where the next button will be does nothing yet.
    h().tap(sprite("Next_Button")->position());
    h().step();
    EXPECT_EQ(sceneName(), "Horse_Clining");
    combUntilDone();

    // The comb glides home, leaves, and then the close-up is pushed on top.
    up(sprite("Comb_Tool")->position());
    ASSERT_TRUE(waitUntil([&] { return sceneName() == "Horse_Zoom"; }, 3.0)) << "no close-up";
    ASSERT_EQ(engine::Director::instance().sceneCount(), 2u);
    ASSERT_NE(wash(), nullptr) << "the wash lives on underneath";

    // Covered: no timer of the wash fires (neither the Dance nor the Idel after the comb's
    // dance), no action runs, the horse's animation stands still.
    const int idles = logCount("Idel");
    const engine::Vec2 comb = washNode("Comb_Tool")->position();
    h().wait(3.0);
    EXPECT_EQ(nextButtonScale(), 0.f) << "Dance ran while covered";
    EXPECT_EQ(logCount("Idel"), idles) << "a timer fired while covered";
    EXPECT_EQ(washNode("Comb_Tool")->position(), comb);

    // The close-up's end (after its oil step) pops it, as here; Dance follows about 0.25 s later.
    engine::AudioEngine::instance().clearRecord();
    game::popScene();
    h().step();
    ASSERT_TRUE(waitUntil([&] { return sceneName() == "Horse_Clining"; }, 0.1));
    EXPECT_EQ(engine::Director::instance().sceneCount(), 1u);
    h().wait(0.15);
    EXPECT_EQ(nextButtonScale(), 0.f) << "Dance too early";
    EXPECT_FALSE(playedEffect("effect_clap_1.mp3"));
    h().wait(0.15);
    EXPECT_TRUE(playedEffect("effect_clap_1.mp3"));
    EXPECT_GT(nextButtonScale(), 0.f);
    EXPECT_EQ(timesPlayed("HorseLegUp.mp3"), 1) << "the hoof sound plays once as the dance starts";
    EXPECT_EQ(track(1), "Happy_2");
    EXPECT_EQ(horse()->queuedCount(1), 1999u);
    EXPECT_NE(node("Glitter"), nullptr);

    // The button grows and pulses; a tap on it opens the ride at once.
    h().wait(0.5);
    EXPECT_GT(sprite("Next_Button")->boundingBox().size.width, 0.f);
    engine::AudioEngine::instance().clearRecord();
    h().tap(centerOf("Next_Button"));
    EXPECT_TRUE(playedEffect("tap.mp3"));
    h().step();
    EXPECT_EQ(sceneName(), "Horse_Riding");
}

// The Back key while the close-up covers the wash leads to the level map, the only scene left.
TEST_F(HorseFinaleTest, BackKeyFromTheCloseUpLeadsToTheMap) {
    combUntilDone();
    up(sprite("Comb_Tool")->position());
    ASSERT_TRUE(waitUntil([&] { return sceneName() == "Horse_Zoom"; }, 3.0));
    h().keyBack();
    h().step();
    EXPECT_EQ(sceneName(), "LevelScreen");
    EXPECT_EQ(engine::Director::instance().sceneCount(), 1u);
}

}  // namespace
}  // namespace game_test
