// Pictures decoded ahead: the cache's load takes them instead of decoding again, with the same
// pixels; one whose decode has not started is decoded on the spot; what nobody takes goes after a
// whole scene change; a broken file is reported by the load as without decoding ahead. Every case
// runs on the worker thread and on the main thread between frames (the way of builds without
// threads).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/base/log.h"
#include "engine/render/image_preloader.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/view.h"
#include "gl_fixture.h"

namespace engine::testing {
namespace {

constexpr float kStep = 1.f / 60.f;

enum class Mode { Worker, SameThread };

class ImagePreloaderTest : public GLTest, public ::testing::WithParamInterface<Mode> {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Director& director = freshDirector(Size(kWidth, kHeight));
        director.runWithScene(Scene::create());
        TextureCache::shared().removeAll();
        preloader().setSameThread(GetParam() == Mode::SameThread);
    }
    void TearDown() override {
        Director::instance().reset();
        TextureCache::shared().removeAll();
        preloader().setSameThread(false);
        GLTest::TearDown();
    }
    static ImagePreloader& preloader() { return ImagePreloader::shared(); }

    // Frames until every picture asked for is decoded (the same-thread way decodes one a frame;
    // the worker is waited for), at most 5 s.
    static bool framesUntilDecoded(const std::vector<std::string>& files) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            bool all = true;
            for (const std::string& file : files) all = all && preloader().isReady(file);
            if (all) return true;
            if (std::chrono::steady_clock::now() > giveUp) return false;
            Director::instance().mainLoop(kStep);
            if (GetParam() == Mode::Worker) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Draws the texture 3x over the target and reads the pixel drawn at the centre of the
    // image's pixel (x, y), top row first, where linear filtering takes that pixel alone.
    Pixel drawnPixel(Texture2D* texture, int x, int y) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint({0, 0});
        sprite->setScale(3.f);
        drawFrame(*renderer(), sprite);
        return pixel(x * 3 + 1, (texture->height() - 1 - y) * 3 + 1);
    }
};

TEST_P(ImagePreloaderTest, ALoadTakesThePictureDecodedAheadWithTheSamePixels) {
    const Color4B halfRed{255, 0, 0, 128};
    const std::string file = writePng("ahead.png", {{kRed, kGreen}, {halfRed, kBlue}});
    const std::string other = writePng("ahead-other.png", {{kWhite}});
    EXPECT_EQ(TextureCache::shared().decodeAhead({file, other, file}), 2u) << "a name asked twice is queued once";
    ASSERT_TRUE(framesUntilDecoded({file, other}));

    // The file is gone now: only the picture decoded ahead can give the texture.
    std::filesystem::remove(file);
    Texture2D* texture = TextureCache::shared().load(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(preloader().has(file)) << "taken pictures are not kept twice";
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(drawnPixel(texture, 0, 0), toPixel(kRed));
    EXPECT_EQ(drawnPixel(texture, 1, 0), toPixel(kGreen));
    EXPECT_EQ(drawnPixel(texture, 1, 1), toPixel(kBlue));
    // Premultiplied as the cache's own decode does: half-transparent red over black.
    const Pixel blended = drawnPixel(texture, 0, 1);
    EXPECT_NEAR(blended[0], 128, 1);
    EXPECT_EQ(blended[1], 0);

    EXPECT_EQ(TextureCache::shared().decodeAhead({file}), 0u) << "a cached file is not decoded again";
}

TEST_P(ImagePreloaderTest, APictureWhoseDecodeHasNotStartedIsDecodedOnTheSpot) {
    const std::string file = writePng("spot.png", {{kGreen}});
    ImagePreloader& ahead = preloader();
    ahead.setSameThread(true);  // nothing decodes it until a frame ends
    ASSERT_EQ(TextureCache::shared().decodeAhead({file}), 1u);
    EXPECT_TRUE(ahead.has(file));
    EXPECT_FALSE(ahead.isReady(file));
    Texture2D* texture = TextureCache::shared().load(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(ahead.has(file)) << "the waiting decode should have been dropped";
    EXPECT_EQ(drawnPixel(texture, 0, 0), toPixel(kGreen));
    EXPECT_EQ(ahead.aheadBytes(), 0u);
}

TEST_P(ImagePreloaderTest, PicturesNobodyTookGoAfterAWholeSceneChange) {
    const std::string file = writePng("untaken.png", {{kBlue}});
    ASSERT_EQ(TextureCache::shared().decodeAhead({file}), 1u);
    ASSERT_TRUE(framesUntilDecoded({file}));
    Director& director = Director::instance();
    // The change that was coming is carried out: the picture may still be wanted by what follows.
    director.replaceScene(Scene::create());
    director.mainLoop(kStep);
    EXPECT_TRUE(preloader().has(file));
    // A second change without a load of it: it was not wanted.
    director.replaceScene(Scene::create());
    director.mainLoop(kStep);
    EXPECT_FALSE(preloader().has(file));
    EXPECT_EQ(preloader().aheadBytes(), 0u);
}

TEST_P(ImagePreloaderTest, ABrokenFileIsReportedByTheLoadAsWithoutDecodingAhead) {
    const std::string broken = outputDir() + "/broken-ahead.png";
    {
        std::ofstream out(broken, std::ios::binary);
        // A 1 x 1 picture's header, then nonsense.
        out << "\x89PNG\r\n\x1a\n" << std::string("\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01", 16)
            << std::string(40, '\x07');
    }
    ASSERT_EQ(TextureCache::shared().decodeAhead({broken, outputDir() + "/missing-ahead.png"}), 1u)
        << "a missing file is left to the load";
    for (int i = 0; i < 3; ++i) Director::instance().mainLoop(kStep);
    Log::clearCaptured();
    EXPECT_EQ(TextureCache::shared().load(broken), nullptr);
    bool named = false;
    for (const LogLine& line : Log::captured()) named = named || line.text.find("broken-ahead.png") != std::string::npos;
    EXPECT_TRUE(named) << "the broken file was not reported by name";
    EXPECT_FALSE(preloader().has(broken));
    EXPECT_EQ(TextureCache::shared().decodeAhead({broken}), 0u) << "a file that failed is not tried ahead again";
}

// What waits decoded is bounded: a picture whose header promises more than the budget is
// refused before anything is decoded.
TEST_P(ImagePreloaderTest, APictureBeyondTheBudgetIsRefused) {
    std::string header = "\x89PNG\r\n\x1a\n";
    header += std::string("\0\0\0\x0dIHDR", 8);
    header += std::string("\0\0\x20\0\0\0\x20\0", 8);  // 8192 x 8192: 256 MB of RGBA
    EXPECT_FALSE(preloader().enqueue("huge.png", header, 4096));
    EXPECT_FALSE(preloader().has("huge.png"));
}

INSTANTIATE_TEST_SUITE_P(Ways, ImagePreloaderTest, ::testing::Values(Mode::Worker, Mode::SameThread),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             return info.param == Mode::Worker ? std::string("Worker") : std::string("SameThread");
                         });

}  // namespace
}  // namespace engine::testing
