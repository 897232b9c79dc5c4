// The first scene's pictures decoded ahead of the launch, as the desktop host asks while its
// window opens, and the title's pictures decoded ahead once the splash has been shown: the launch
// takes what was decoded, the scene shows the same pixels as without, and a file that is not
// there is reported by the load that needs it, by name, with the launch going on.
#include <filesystem>
#include <string>

#include "engine/platform/file_utils.h"
#include "engine/render/image_preloader.h"
#include "engine/render/png_io.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

class FirstSceneAheadTest : public GameTest {
protected:
    // The texture the splash's picture shows, or null.
    const engine::Texture2D* splashTexture() {
        auto* sprite = node<engine::Sprite>("Splash_Image");
        return sprite ? sprite->texture() : nullptr;
    }
};

TEST_F(FirstSceneAheadTest, TheLaunchShowsTheSplashDecodedAheadWithTheSamePixels) {
    launch();
    const engine::Image decodedAtLaunch = screenshot("at-launch.png");

    forgetEarlierRuns();
    ASSERT_EQ(game::GameApplication::decodeFirstSceneAhead(), 1u);
    engine::ImagePreloader& preloader = engine::ImagePreloader::shared();
    EXPECT_TRUE(preloader.has("SplashIPAD.png"));
    EXPECT_EQ(engine::TextureCache::shared().find("SplashIPAD.png"), nullptr) << "uploaded before any launch";
    launch();
    EXPECT_FALSE(preloader.has("SplashIPAD.png")) << "the launch did not take the picture decoded ahead";
    ASSERT_NE(splashTexture(), nullptr);
    EXPECT_EQ(splashTexture(), engine::TextureCache::shared().find("SplashIPAD.png"));
    const engine::Image decodedAhead = screenshot("decoded-ahead.png");
    ASSERT_EQ(decodedAhead.width, decodedAtLaunch.width);
    ASSERT_EQ(decodedAhead.height, decodedAtLaunch.height);
    EXPECT_TRUE(decodedAhead.rgba == decodedAtLaunch.rgba) << "the splash decoded ahead shows other pixels";
}

// The decode ahead reads along the launch's own search paths, the writable folder first: a
// picture there stands in for the pack's, as it does for the launch's own load.
TEST_F(FirstSceneAheadTest, ReadsAlongTheLaunchsSearchPaths) {
    engine::FileUtils::instance().setSearchPaths({});
    engine::Image small;
    small.width = 4;
    small.height = 2;
    small.rgba.assign(4 * 2 * 4, 255);
    std::string error;
    ASSERT_TRUE(engine::encodePngFile((writable() / "SplashIPAD.png").string(), small, error)) << error;
    ASSERT_EQ(game::GameApplication::decodeFirstSceneAhead(), 1u);
    launch();
    EXPECT_FALSE(engine::ImagePreloader::shared().has("SplashIPAD.png"));
    ASSERT_NE(splashTexture(), nullptr);
    EXPECT_EQ(splashTexture()->width(), 4);
    EXPECT_EQ(splashTexture()->height(), 2);
}

// A start scene's pictures are what is decoded ahead, when a developer asks for one.
TEST_F(FirstSceneAheadTest, DecodesTheStartScenesPicturesWhenThereIsOne) {
    game::GameApplication::setStartScene("MainScreen");
    EXPECT_EQ(game::GameApplication::decodeFirstSceneAhead(), game::picturesOfScene("MainScreen").size());
    EXPECT_TRUE(engine::ImagePreloader::shared().has("title.png"));
    EXPECT_FALSE(engine::ImagePreloader::shared().has("SplashIPAD.png"));
    launch("MainScreen");
    EXPECT_FALSE(engine::ImagePreloader::shared().has("title.png"));
    EXPECT_NE(engine::TextureCache::shared().find("title.png"), nullptr);
}

// The title's pictures start decoding only once the first frame that shows the splash has gone
// out, and are waiting long before the title is built.
TEST_F(FirstSceneAheadTest, TheTitleIsDecodedAheadOnceTheSplashHasBeenShown) {
    engine::ImagePreloader& preloader = engine::ImagePreloader::shared();
    launch();  // the launch and its first frame
    EXPECT_FALSE(preloader.has("title.png")) << "asked for while the first frame was being made";
    h().step(2);
    EXPECT_TRUE(preloader.has("title.png"));
    EXPECT_TRUE(preloader.has("Main_screen.png"));
    h().wait(1.5);
    h().step();
    ASSERT_EQ(sceneName(), "MainScreen");
    EXPECT_FALSE(preloader.has("title.png")) << "the title did not take its picture decoded ahead";
}

// A splash that is gone before its first frame was shown asks for nothing more.
TEST_F(FirstSceneAheadTest, ASplashReplacedAtOnceAsksForNothing) {
    ASSERT_TRUE(h().launch());
    game::replaceWithScene("LevelScreen");
    h().step(4);
    ASSERT_EQ(sceneName(), "LevelScreen");
    EXPECT_FALSE(engine::ImagePreloader::shared().has("title.png"));
    EXPECT_EQ(engine::TextureCache::shared().find("title.png"), nullptr);
}

// A pack without the splash's picture: nothing is queued for it, the launch's load names it, once,
// and the title still follows.
class MissingSplashTest : public FirstSceneAheadTest {
protected:
    void SetUp() override {
        pack_ = fs::temp_directory_path() / ("game-pack-without-splash-" + std::to_string(::getpid()));
        fs::remove_all(pack_);
        fs::create_directories(pack_);
        for (const auto& entry : fs::directory_iterator(GAME_ASSET_DIR))
            if (entry.path().filename() != "SplashIPAD.png")
                fs::copy(entry.path(), pack_ / entry.path().filename(), fs::copy_options::recursive);
        FirstSceneAheadTest::SetUp();
    }
    void TearDown() override {
        FirstSceneAheadTest::TearDown();
        fs::remove_all(pack_);
    }
    std::string assetDir() const override { return pack_.string(); }

private:
    fs::path pack_;
};

TEST_F(MissingSplashTest, IsNamedByTheLaunchAndTheTitleFollows) {
    EXPECT_EQ(game::GameApplication::decodeFirstSceneAhead(), 0u);
    EXPECT_FALSE(engine::Log::contains("SplashIPAD.png")) << "reported ahead of the load that needs it";
    launch();
    EXPECT_EQ(sceneName(), "SplashScreen");
    int reports = 0;
    for (const engine::LogLine& line : engine::Log::captured())
        if (line.level == engine::LogLevel::Error && line.text.find("\"SplashIPAD.png\"") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    h().wait(1.5);
    h().step();
    EXPECT_EQ(sceneName(), "MainScreen");
}

}  // namespace
}  // namespace game_test
