// The title's pictures decoded ahead once the splash has been shown, and not while its first
// frame is being made.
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
    engine::Image screenshot(const std::string& name) {
        const std::string path = (writable() / name).string();
        std::string error;
        EXPECT_TRUE(h().runLine("screenshot " + path, error)) << error;
        engine::Image image;
        EXPECT_TRUE(engine::decodePngFile(path, image, error)) << error;
        return image;
    }
    // The texture the splash's picture shows, or null.
    const engine::Texture2D* splashTexture() {
        auto* sprite = node<engine::Sprite>("Splash_Image");
        return sprite ? sprite->texture() : nullptr;
    }
};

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

}  // namespace
}  // namespace game_test
