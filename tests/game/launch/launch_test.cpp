#include "tests/game/game_fixture.h"

#include "engine/audio/audio_engine.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/view.h"

namespace game_test {
namespace {

using engine::AudioEngine;

class LaunchTest : public GameTest {};

TEST_F(LaunchTest, ClassifiesScreensByTheirShorterSide) {
    struct Case {
        float w, h;
        bool wide;
        float designW, designH;
    };
    const Case cases[] = {
        {2048, 1536, false, 1024, 768}, {1024, 768, false, 1024, 768}, {1280, 800, true, 1024, 768},
        {1920, 1080, true, 1024, 768},  {960, 640, true, 1024, 768},   {1000, 700, true, 1024, 768},
        {1024, 1024, false, 1024, 1024}, {768, 1024, false, 768, 1024}, {800, 1280, true, 768, 1024},
        {1080, 1920, true, 768, 1024},  {640, 960, true, 768, 1024},   {700, 1000, true, 768, 1024},
    };
    for (const Case& c : cases) {
        game::ScreenClass screen = game::classifyScreen(c.w, c.h);
        EXPECT_EQ(screen.wide, c.wide) << c.w << "x" << c.h;
        EXPECT_EQ(screen.edgeOffset, c.wide ? 167 : 0) << c.w << "x" << c.h;
        EXPECT_EQ(screen.design.width, c.designW) << c.w << "x" << c.h;
        EXPECT_EQ(screen.design.height, c.designH) << c.w << "x" << c.h;
    }
}

TEST_F(LaunchTest, LaunchLeavesTheDocumentedState) {
    launch("", 1920, 1080);
    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(iphonPos, 167);
    EXPECT_FALSE(isSoundOnOff);
    EXPECT_FALSE(isMusicOnOff);
    EXPECT_FALSE(IsFirst);
    EXPECT_FALSE(IsBgChange);
    EXPECT_EQ(Total_Rose, 2);
    EXPECT_FLOAT_EQ(XPosition, 116.f);

    AudioEngine& audio = AudioEngine::instance();
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.12f);
    EXPECT_EQ(audio.state().music.file, "OtherView.mp3");
    EXPECT_TRUE(audio.state().music.loop);

    engine::View* view = engine::Director::instance().view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->designResolutionSize(), engine::Size(1024, 768));
    EXPECT_FALSE(view->isFrameStatisticsShown());
    EXPECT_DOUBLE_EQ(engine::Director::instance().animationInterval(), 1.0 / 60.0);
    EXPECT_EQ(sceneName(), "SplashScreen");

    // The stored value is on disk, in the writable folder, as a float 1.0.
    EXPECT_FLOAT_EQ(engine::KeyValueStore::shared().getFloat("AdScaleRatio", 0.f), 1.0f);
    ASSERT_FALSE(engine::FileUtils::instance().searchPaths().empty());
    EXPECT_EQ(engine::FileUtils::instance().searchPaths().front(), engine::FileUtils::instance().writablePath());
}

}  // namespace
}  // namespace game_test
