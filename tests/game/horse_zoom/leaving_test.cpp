// Leaving the close-up: the pop after the oil uncovers the scene that pushed it, which carries
// on from where it was; the Back key and the settings panel's level button lead to the level
// map and leave it as the only scene.
#include "engine/scene/transition_scene.h"
#include "tests/game/horse_zoom/zoom_fixture.h"

namespace game_test {
namespace {

class LeavingTest : public ZoomTest {
protected:
    std::vector<std::string> stack() const {
        std::vector<std::string> names;
        for (const auto& scene : engine::Director::instance().sceneStack())
            names.push_back(game::sceneClassName(scene.get()));
        return names;
    }

    // Plays the brush and the file steps and waits for the oil.
    void playToTheOil() { ASSERT_NO_FATAL_FAILURE(playUpTo(kOil)); }
};

// After the oil step the bottle glides home (t), leaves in 1 s and the close-up pops itself:
// the scene below is shown again, the same one as before, and its own timer, held while it was
// covered, fires 0.25 s after the pop.
TEST_F(LeavingTest, TheOilsEndPopsTheCloseUpAndTheSceneBelowCarriesOn) {
    launchOver("Horse_Clining");
    EXPECT_EQ(stack(), (std::vector<std::string>{"Horse_Clining", "Horse_Zoom"}));
    ASSERT_NO_FATAL_FAILURE(playToTheOil());
    EXPECT_LT(coveredContinuedAt(), 0.0) << "the covered scene ran while covered";

    const Vec2 release{600.f, 650.f};
    const double glide = release.distance(toolHome(kOil)) * 0.001;
    pick(kOil);
    workUntilComplete(kOil);
    move(release);
    up(release);
    const double releasedAt = h().time();

    h().wait(glide + 1.0 - 0.05);
    EXPECT_EQ(sceneName(), "Horse_Zoom") << "popped too early";
    ASSERT_TRUE(waitUntil([&] { return sceneName() == "Horse_Clining"; }, 0.2));
    const double poppedAt = h().time();
    EXPECT_NEAR(poppedAt - releasedAt, glide + 1.0, 0.06);
    EXPECT_EQ(engine::Director::instance().runningScene(), covered());
    EXPECT_EQ(stack(), (std::vector<std::string>{"Horse_Clining"}));

    ASSERT_TRUE(waitUntil([&] { return coveredContinuedAt() >= 0.0; }, 1.0));
    EXPECT_NEAR(coveredContinuedAt() - poppedAt, 0.25, 0.05);
}

// Opened on its own, with nothing underneath to uncover, the close-up's end leads to the level
// map instead of a refused pop that would leave the child on clean hooves for ever.
TEST_F(LeavingTest, AloneTheOilsEndLeadsToTheLevelMap) {
    launchZoom();
    ASSERT_NO_FATAL_FAILURE(playToTheOil());
    playStep(kOil, toolHome(kOil));
    ASSERT_TRUE(waitUntil([&] { return sceneName() == "LevelScreen"; }, 1.5));
    EXPECT_EQ(stack(), (std::vector<std::string>{"LevelScreen"}));
}

// The Back key leads to the level map from any moment of the close-up, with the tap sound and
// all effects stopped, and the level map is then the only scene: the scene the close-up covered
// is gone too (its timer never fires), so no visit leaves a stale scene behind.
TEST_F(LeavingTest, TheBackKeyLeadsToTheLevelMapAsTheOnlyScene) {
    struct Case {
        const char* name;
        bool pushed;
        bool toolHeld;
    };
    for (Case c : {Case{"alone", false, false}, Case{"pushed", true, false}, Case{"pushed, brushing", true, true}}) {
        SCOPED_TRACE(c.name);
        if (c.pushed) {
            ASSERT_NO_FATAL_FAILURE(launchOver("Horse_Clining"));
        } else {
            ASSERT_NO_FATAL_FAILURE(launchZoom());
        }
        if (c.toolHeld) {
            pick(kBrush);
            workOver(kBrush, check(12)->position());
            ASSERT_EQ(liveEffects("tomato.mp3"), 1);
        }
        engine::AudioEngine::instance().clearRecord();
        h().keyBack();
        h().step();
        EXPECT_EQ(sceneName(), "LevelScreen");
        EXPECT_EQ(stack(), (std::vector<std::string>{"LevelScreen"}));
        EXPECT_EQ(liveEffects("tomato.mp3"), 0);
        EXPECT_EQ(timesPlayed("tap.mp3"), 1);
        h().wait(1.0);
        EXPECT_LT(coveredContinuedAt(), 0.0) << "the covered scene came back to life";
    }
}

// The settings panel's level button in the close-up: the map comes through the one-second fade
// from the close-up itself (the scene it covers is never shown again, nor does its timer fire),
// and the map is then the only scene: no visit leaves a stale horse wash below it.
TEST_F(LeavingTest, TheLevelButtonFadesToTheLevelMapAsTheOnlyScene) {
    ASSERT_NO_FATAL_FAILURE(launchOver("Horse_Clining"));
    h().tap(centerOf("Setting_Item"));
    h().wait(1.1);  // the fold-out (0.2 s + 0.8 s) and the gear's bounce
    h().tap(centerOf("Level_Item"));
    ASSERT_TRUE(dynamic_cast<engine::TransitionScene*>(engine::Director::instance().runningScene()))
        << "the map does not come through a fade";
    EXPECT_EQ(game::sceneClassName(engine::Director::instance().shownScene()), "Horse_Zoom")
        << "the fade does not start from the close-up";
    h().wait(0.4);
    EXPECT_EQ(game::sceneClassName(engine::Director::instance().shownScene()), "Horse_Zoom");
    ASSERT_TRUE(waitUntil([&] { return sceneName() == "LevelScreen"; }, 0.7));
    EXPECT_EQ(stack(), (std::vector<std::string>{"LevelScreen"}));
    h().wait(1.0);
    EXPECT_LT(coveredContinuedAt(), 0.0) << "the covered scene came back to life";
}

}  // namespace
}  // namespace game_test
