// The frame every scene is built on: the Back key of the activities, the settings overlay's
// place and its claim on touches, and the touch pipeline under the wide-screen squeeze.
#include <algorithm>
#include <ostream>

#include "engine/audio/audio_engine.h"
#include "engine/input/event_dispatcher.h"
#include "game/kit/scene_frame.h"
#include "game/kit/setting_panel.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

using engine::AudioEngine;
using engine::Vec2;

const char* const kActivities[] = {"Prince_Spa", "Hair_Remove",  "Prince_Salon", "Horse_Clining",
                                   "Horse_Zoom", "Horse_Riding", "Phase4",       "Price_Eng"};

std::string paramName(const ::testing::TestParamInfo<const char*>& info) { return info.param; }

class FrameTest : public GameTest {
protected:
    game::SceneFrame* frame() { return layer<game::SceneFrame>(); }

    void expectTouchPoint(Vec2 expected, const std::string& what) {
        ASSERT_NE(frame(), nullptr);
        EXPECT_NEAR(frame()->touchPoint().x, expected.x, 1e-2f) << what;
        EXPECT_NEAR(frame()->touchPoint().y, expected.y, 1e-2f) << what;
    }
};

// ---- Back key ---------------------------------------------------------------------------------

class ActivityBackKeyTest : public FrameTest, public ::testing::WithParamInterface<const char*> {};

// Also while a finger is down on the stage and a tool sound loops: all effects stop first, then
// the tap sound plays, and the level map replaces the activity at the next frame.
TEST_P(ActivityBackKeyTest, StopsAllEffectsPlaysTheTapAndOpensTheLevelMap) {
    launch(GetParam());
    ASSERT_EQ(sceneName(), GetParam());
    h().wait(0.3);
    AudioEngine& audio = AudioEngine::instance();
    const unsigned toolSound = audio.playEffect("object_tap_sparkle.mp3", true, 1.0f, 0.0f, 1.0f);
    ASSERT_TRUE(audio.isEffectPlaying(toolSound));
    h().touchDown({512, 300});
    h().touchMove({530, 310});
    audio.clearRecord();

    h().keyBack();
    const auto& calls = audio.calls();
    auto stop = std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.what == "stopAllEffects"; });
    auto tap = std::find_if(calls.begin(), calls.end(),
                            [](const auto& c) { return c.what == "playEffect" && c.file == "tap.mp3"; });
    ASSERT_NE(stop, calls.end()) << "effects were not stopped";
    ASSERT_NE(tap, calls.end()) << "no tap sound";
    EXPECT_LT(stop - calls.begin(), tap - calls.begin()) << "the tap sound must survive the stop";
    EXPECT_FALSE(audio.isEffectPlaying(toolSound));
    EXPECT_FLOAT_EQ(tap->pitch, 1.0f);
    EXPECT_FLOAT_EQ(tap->pan, 0.0f);
    EXPECT_FLOAT_EQ(tap->gain, 1.0f);
    EXPECT_FALSE(tap->loop);

    h().step();
    EXPECT_EQ(sceneName(), "LevelScreen");
    // The finger lifts over the new scene: the old scene's listener is gone with it.
    h().touchUp({530, 310});
    h().step();
    EXPECT_EQ(sceneName(), "LevelScreen");
}

INSTANTIATE_TEST_SUITE_P(Activities, ActivityBackKeyTest, ::testing::ValuesIn(kActivities), paramName);

TEST_F(FrameTest, OtherKeysAreIgnoredInAnActivity) {
    launch("Horse_Zoom");
    engine::EventDispatcher::shared().postKey(engine::KeyCode::Space, true);
    engine::EventDispatcher::shared().postKey(engine::KeyCode::Space, false);
    h().step(2);
    EXPECT_EQ(sceneName(), "Horse_Zoom");
    EXPECT_FALSE(playedEffect("tap.mp3"));
}

// ---- the settings overlay ---------------------------------------------------------------------

class OverlayPlaceTest : public FrameTest, public ::testing::WithParamInterface<const char*> {};

// The overlay is the first child the activity adds, at z 20, above every piece of the stage.
TEST_P(OverlayPlaceTest, IsTheFirstChildAtZTwentyAboveTheStage) {
    launch(GetParam());
    game::SceneFrame* scene = frame();
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->children().empty());
    const auto& children = scene->children();
    engine::Node* first = *std::min_element(children.begin(), children.end(), [](auto* a, auto* b) {
        return a->orderOfArrival() < b->orderOfArrival();
    });
    EXPECT_EQ(first->typeName(), "Setting_panel");
    EXPECT_EQ(first->name(), "Setting_Layer");
    EXPECT_EQ(first->localZOrder(), 20);
    for (engine::Node* child : children) {
        if (child == first) continue;
        EXPECT_LT(child->localZOrder(), 20) << child->name() << " (" << child->typeName() << ") is drawn over the overlay";
    }
    EXPECT_EQ(std::count_if(children.begin(), children.end(), [](auto* c) { return c->typeName() == "Setting_panel"; }), 1);
}

INSTANTIATE_TEST_SUITE_P(Activities, OverlayPlaceTest, ::testing::ValuesIn(kActivities), paramName);

TEST_F(FrameTest, MenuScenesCarryNoOverlay) {
    for (const char* menu : {"SplashScreen", "MainScreen", "LevelScreen"}) {
        launch(menu);
        ASSERT_EQ(sceneName(), menu);
        EXPECT_EQ(node("Setting_Layer"), nullptr) << menu;
        EXPECT_EQ(node("Setting_Item"), nullptr) << menu;
    }
}

// A touch that begins on a visible, enabled overlay button is the overlay's alone; anywhere
// else, and on a button that is folded away (hidden, disabled), it reaches the scene.
TEST_F(FrameTest, OverlayButtonsKeepTheirTouchesFromTheScene) {
    launch("Prince_Salon");
    expectTouchPoint({0, 0}, "no touch yet");

    const Vec2 gear = centerOf("Setting_Item");
    h().tap(gear);
    expectTouchPoint({0, 0}, "the gear's touch reached the scene");
    EXPECT_TRUE(playedEffect("tap.mp3")) << "the overlay did not take the gear's touch";
    h().wait(1.2);  // folded out

    auto* sound = need<engine::Node>("Sound_Item");
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->isVisible());
    const Vec2 soundAt = centerOf("Sound_Item");
    ASSERT_GT(soundAt.x - gear.x, 100.f) << "the sound button did not fold out";
    h().tap(soundAt);
    expectTouchPoint({0, 0}, "the sound button's touch reached the scene");
    EXPECT_TRUE(isSoundOnOff);
    h().wait(0.5);

    h().tap({700, 200});
    expectTouchPoint({700, 200}, "a touch away from the buttons");

    h().tap(gear);  // fold in: the buttons hide and go back behind the gear
    h().wait(1.2);
    ASSERT_FALSE(sound->isVisible());
    h().tap(soundAt);
    expectTouchPoint(soundAt, "where the folded sound button was");
    EXPECT_TRUE(isSoundOnOff) << "a hidden button still took a touch";
}

// ---- the touch pipeline -----------------------------------------------------------------------

struct PipelineCase {
    const char* scene;
    const char* node;  // a direct child of the scene's layer, away from the centre
};

void PrintTo(const PipelineCase& c, std::ostream* out) { *out << c.scene << " " << c.node; }

class TouchPipelineTest : public FrameTest, public ::testing::WithParamInterface<PipelineCase> {};

// On a wide screen the layer is squeezed about its centre; a tap at a node's on-screen centre
// arrives as the node's own centre in layer coordinates, so the scene's hit test finds it.
TEST_P(TouchPipelineTest, ATapAtANodesOnScreenCentreHitsIt) {
    launch(GetParam().scene, 1920, 1080);
    ASSERT_TRUE(isIphone5);
    game::SceneFrame* scene = frame();
    ASSERT_NE(scene, nullptr);
    EXPECT_LT(scene->scaleX(), 1.f) << "not squeezed";

    engine::Node* target = need(GetParam().node);
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(target->parent(), scene);
    const engine::Rect box = target->boundingBox();  // in the layer's space
    const Vec2 inLayer{box.midX(), box.midY()};
    const Vec2 onScreen = centerOf(GetParam().node);
    ASSERT_GT(std::abs(onScreen.x - inLayer.x), 20.f) << "the node is too close to the centre to tell";

    h().touchDown(onScreen);
    expectTouchPoint(inLayer, "touch began");
    EXPECT_TRUE(box.containsPoint(scene->touchPoint()));
    h().touchUp(onScreen);
    expectTouchPoint(inLayer, "touch ended");
}

INSTANTIATE_TEST_SUITE_P(WideScreen, TouchPipelineTest,
                         ::testing::Values(PipelineCase{"Hair_Remove", "Hand_Hint"},
                                           PipelineCase{"MainScreen", "More_Apps"},
                                           PipelineCase{"Prince_Spa", "Sponge_Tool"}),
                         [](const ::testing::TestParamInfo<PipelineCase>& info) { return std::string(info.param.scene); });

// On a 4:3 screen nothing is squeezed and the touch point is the design point.
TEST_F(FrameTest, WithoutSqueezeTheTouchPointIsTheDesignPoint) {
    launch("Hair_Remove", 2048, 1536);
    EXPECT_FLOAT_EQ(frame()->scaleX(), 1.f);
    h().tapInWindow({300, 500});  // window pixels, top-left origin
    expectTouchPoint({150, 768 - 250}, "a tap in window pixels");
}

}  // namespace
}  // namespace game_test
