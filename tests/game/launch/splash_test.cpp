// The splash: 1.5 s of one picture, then the title screen, whatever the child does meanwhile.
#include <functional>
#include <ostream>

#include "engine/scene/layer.h"
#include "game/kit/scene_frame.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

constexpr int kSplashFrames = 90;  // 1.5 s at 60 frames a second

// What the child does during the splash, all of it within its first second.
struct Disturbance {
    const char* name;
    std::function<void(harness::Harness&)> act;
};

void PrintTo(const Disturbance& d, std::ostream* out) { *out << d.name; }

class SplashTimingTest : public GameTest, public ::testing::WithParamInterface<Disturbance> {
protected:
    // Runs frames one at a time until the title screen shows; the frame count since launch.
    uint64_t framesUntilTitle() {
        for (int i = 0; i < 4 * kSplashFrames && sceneName() != "MainScreen"; ++i) h().step();
        return h().frame();
    }
};

TEST_P(SplashTimingTest, TheTitleScreenFollowsOneAndAHalfSecondsAfterTheSplash) {
    launch();
    ASSERT_EQ(sceneName(), "SplashScreen");
    GetParam().act(h());
    EXPECT_EQ(sceneName(), "SplashScreen");
    EXPECT_TRUE(host().calls().empty()) << "the Back key on the splash asks the host for nothing";
    EXPECT_FALSE(playedEffect("tap.mp3"));

    const uint64_t frame = framesUntilTitle();
    ASSERT_EQ(sceneName(), "MainScreen");
    // The timer fires in the frame that completes 1.5 s; the new scene runs from the next one.
    // Launch ran frame 1 with the splash already shown.
    EXPECT_GE(frame, static_cast<uint64_t>(kSplashFrames));
    EXPECT_LE(frame, static_cast<uint64_t>(kSplashFrames + 2));
}

const Disturbance kDisturbances[] = {
    {"Nothing", [](harness::Harness&) {}},
    {"TapsAllOver",
     [](harness::Harness& h) {
         for (engine::Vec2 p : {engine::Vec2{512, 384}, engine::Vec2{0, 0}, engine::Vec2{1024, 768}, engine::Vec2{40, 700}})
             h.tap(p);
     }},
    {"BackKey",
     [](harness::Harness& h) {
         h.keyBack();
         h.wait(0.5);
         h.keyBack();
     }},
    {"LongDragHeldPastOneSecond",
     [](harness::Harness& h) {
         h.touchDown({100, 100});
         for (int i = 0; i < 50; ++i) h.touchMove({100.f + 10.f * i, 100.f + 5.f * i});
         h.touchUp({600, 350});
     }},
    {"BackKeyDuringATouch",
     [](harness::Harness& h) {
         h.touchDown({300, 300});
         h.keyBack();
         h.touchUp({300, 300});
     }},
};

INSTANTIATE_TEST_SUITE_P(Splash, SplashTimingTest, ::testing::ValuesIn(kDisturbances),
                         [](const ::testing::TestParamInfo<Disturbance>& info) { return info.param.name; });

class SplashTest : public GameTest {
protected:
    engine::Layer* gameLayer() { return layer<engine::Layer>(); }
};

TEST_F(SplashTest, TouchesChangeNothingTheChildSees) {
    launch();
    engine::Node* picture = need("Splash_Image");
    ASSERT_NE(picture, nullptr);
    const engine::Vec2 position = picture->position();
    const engine::Rect box = picture->boundingBox();

    h().drag({100, 100}, {900, 700}, 10);
    h().keyBack();
    EXPECT_EQ(picture->position(), position);
    EXPECT_EQ(picture->boundingBox(), box);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->opacity(), 255);
    EXPECT_EQ(gameLayer()->childCount(), 1u) << "nothing was added to the splash";
}

// The splash reads no wide-screen flag: its layer keeps scale 1 while every later scene is
// squeezed to 0.75; the picture fills the design space, and a touch lands where it was made.
TEST_F(SplashTest, IsNotSqueezedOnAWideScreenUnlikeTheTitleScreen) {
    launch("", 1920, 1080);
    ASSERT_TRUE(isIphone5);
    engine::Layer* splash = gameLayer();
    ASSERT_NE(splash, nullptr);
    EXPECT_FLOAT_EQ(splash->scaleX(), 1.f);
    EXPECT_FLOAT_EQ(splash->scaleY(), 1.f);

    const engine::Rect box = need("Splash_Image")->boundingBox();
    EXPECT_NEAR(box.minX(), 0.f, 1.f);
    EXPECT_NEAR(box.maxX(), 1024.f, 1.f);
    EXPECT_NEAR(box.minY(), 0.f, 1.f);
    EXPECT_NEAR(box.maxY(), 768.f, 1.f);

    h().tap({100, 200});
    auto* frame = dynamic_cast<game::SceneFrame*>(splash);
    ASSERT_NE(frame, nullptr);
    EXPECT_NEAR(frame->touchPoint().x, 100.f, 1e-3f);
    EXPECT_NEAR(frame->touchPoint().y, 200.f, 1e-3f);

    h().wait(1.5);
    h().step();
    ASSERT_EQ(sceneName(), "MainScreen");
    EXPECT_FLOAT_EQ(gameLayer()->scaleX(), 0.75f);
    EXPECT_FLOAT_EQ(gameLayer()->scaleY(), 1.f);
}

TEST_F(SplashTest, TheTitleScreenIsNotSqueezedOnAFourByThreeScreen) {
    launch("", 1024, 768);
    h().wait(1.5);
    h().step();
    ASSERT_EQ(sceneName(), "MainScreen");
    EXPECT_FLOAT_EQ(gameLayer()->scaleX(), 1.f);
}

}  // namespace
}  // namespace game_test
