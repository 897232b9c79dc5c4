// Render targets: contents kept between frames, the erasing blend, virtual viewport read-back,
// showing the target in a scene, and the PNG save with its completion call-back.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/main_thread_tasks.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "gl_fixture.h"

namespace engine::testing {
namespace {

class RenderTextureTest : public GLTest {
protected:
    static Pixel at(const Image& image, int x, int yFromTop) {
        const uint8_t* p = image.rgba.data() + (size_t(yFromTop) * image.width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // A solid square sprite of `size` units centred on `centre`.
    Sprite* square(Color4B colour, Vec2 centre, float size) {
        Sprite* s = Sprite::create(writePng("white.png", {{kWhite, kWhite}, {kWhite, kWhite}}));
        s->setColor({colour.r, colour.g, colour.b});
        s->setOpacity(colour.a);
        s->setPosition(centre);
        s->setScale(size / 2.f);
        return s;
    }
    // No half-written temporary of a PNG write is left in the output folder.
    void expectNoTemporaryFiles() {
        for (const auto& entry : std::filesystem::directory_iterator(outputDir()))
            EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos)
                << "temporary left behind: " << entry.path();
    }
    // Runs frames until the save call-backs have come (they run at the start of a frame).
    void runFramesUntil(const bool& flag) {
        for (int i = 0; i < 500 && !flag; ++i) {
            RenderTexture::waitForPendingSaves();
            renderer()->beginFrame();
            renderer()->endFrame();
        }
    }
};

TEST_F(RenderTextureTest, IsTransparentWhenMadeAndRefusesBadSizes) {
    RenderTexture* target = RenderTexture::create(8, 4);
    ASSERT_TRUE(target);
    Image image = target->readPixels();
    ASSERT_EQ(image.rgba.size(), 8u * 4u * 4u);
    for (uint8_t byte : image.rgba) ASSERT_EQ(byte, 0);
    for (auto [w, h] : {std::pair{0, 4}, std::pair{4, -1}, std::pair{100000, 2}}) {
        EXPECT_EQ(RenderTexture::create(w, h), nullptr) << w << " x " << h;
    }
}

TEST_F(RenderTextureTest, KeepsItsContentsBetweenFrames) {
    RenderTexture* target = RenderTexture::create(16, 16);
    target->retain();
    renderer()->beginFrame();
    target->begin();
    target->drawNode(square(kRed, {4, 4}, 8));
    target->end();
    renderer()->endFrame();
    for (int frame = 0; frame < 3; ++frame) {
        renderer()->beginFrame({0, 0, 1, 1});
        renderer()->endFrame();
    }
    Image image = target->readPixels();
    EXPECT_EQ(at(image, 2, 13), toPixel(kRed)) << "bottom-left square survives later frames";
    EXPECT_EQ(at(image, 12, 2), toPixel(kClear));
    // Begin without clear adds to what is there; begin with clear starts afresh.
    target->begin();
    target->drawNode(square(kGreen, {12, 12}, 8));
    target->end();
    image = target->readPixels();
    EXPECT_EQ(at(image, 2, 13), toPixel(kRed));
    EXPECT_EQ(at(image, 12, 2), toPixel(kGreen));
    target->beginWithClear(0, 0, 0, 0);
    target->end();
    image = target->readPixels();
    EXPECT_EQ(at(image, 2, 13), toPixel(kClear));
    target->release();
}

TEST_F(RenderTextureTest, ErasingBlendClearsExactlyWhereTheStampIs) {
    RenderTexture* target = RenderTexture::create(16, 16);
    target->clear(1, 1, 1, 1);
    struct Case {
        uint8_t stampOpacity;
        int alphaLeft;
    };
    for (Case c : {Case{255, 0}, Case{128, 127}}) {
        target->clear(1, 1, 1, 1);
        target->begin();
        Sprite* stamp = square({255, 255, 255, c.stampOpacity}, {8, 8}, 4);  // covers 6..10
        stamp->setBlendFunc(BlendFunc::erase);
        target->drawNode(stamp);
        target->end();
        Image image = target->readPixels();
        Pixel inside = at(image, 8, 8);
        EXPECT_NEAR(inside[3], c.alphaLeft, 1) << int(c.stampOpacity);
        for (auto [x, y] : {std::pair{5, 8}, std::pair{10, 8}, std::pair{8, 5}, std::pair{8, 10}})
            EXPECT_EQ(at(image, x, y), toPixel(kWhite)) << "untouched at " << x << "," << y;
        EXPECT_EQ(at(image, 6, 6)[3], inside[3]) << "the stamp's corner pixel is erased too";
    }
}

// One erasing stamp drawn at several positions in one go: erased at every position and nowhere
// else, in one draw call, the stamp left at the last position.
TEST_F(RenderTextureTest, ANodeDrawnAtSeveralPositionsStampsEachOfThem) {
    RenderTexture* target = RenderTexture::create(32, 8);
    target->clear(1, 1, 1, 1);
    Sprite* stamp = square(kWhite, {0, 0}, 4);
    stamp->setBlendFunc(BlendFunc::erase);
    const Vec2 positions[] = {{4, 4}, {16, 4}, {28, 4}};
    renderer()->beginFrame();
    target->begin();
    target->drawNodeAt(stamp, positions, 3);
    target->end();
    renderer()->flush();
    EXPECT_EQ(renderer()->drawCallsThisFrame(), 1) << "the stamps share one batch";
    EXPECT_EQ(stamp->position(), Vec2(28, 4));
    Image image = target->readPixels();
    for (int x = 0; x < 32; ++x) {
        const bool underAStamp = (x >= 2 && x < 6) || (x >= 14 && x < 18) || (x >= 26 && x < 30);
        EXPECT_EQ(at(image, x, 4)[3], underAStamp ? 0 : 255) << "x " << x;
    }
    renderer()->endFrame();
}

TEST_F(RenderTextureTest, OnePixelTargetWithVirtualViewportReadsTheWindowOrigin) {
    // The one-pixel read-back: the design projection kept, the viewport of the whole window,
    // the target holding only the window's lower-left pixel. A sprite moved so that its local
    // point P sits on the origin puts what lies under the pixel's centre into the target; with
    // two design units per pixel that centre is local point P + (1, 1).
    renderer()->setDesignSize(Size(kWidth * 2, kHeight * 2));
    RenderTexture* probe = RenderTexture::create(1, 1);
    probe->setKeepMatrix(true);
    probe->setVirtualViewport({0, 0}, Rect(0, 0, kWidth * 2, kHeight * 2), Rect(0, 0, kWidth, kHeight));
    struct Case {
        Vec2 localPoint;
        Color4B expected;
    };
    const Case cases[] = {{{0, 2}, kRed}, {{2, 2}, kGreen}, {{0, 0}, kBlue},
                          {{2, 0}, kWhite}, {{-2, 0}, kClear}, {{4, 0}, kClear}, {{0, 4}, kClear}};
    for (const Case& c : cases) {
        Sprite* s = Sprite::create(quadrantPng());
        s->setAnchorPoint({0, 0});
        s->setPosition(-c.localPoint.x, -c.localPoint.y);
        std::array<uint8_t, 4> read{};
        renderer()->beginFrame();
        probe->beginWithClear(0, 0, 0, 0);
        probe->drawNode(s);
        renderer()->addCustom([&] { Renderer::readPixels(0, 0, 1, 1, read.data()); });
        probe->end();
        renderer()->flush();
        EXPECT_EQ((Pixel{read[0], read[1], read[2], read[3]}), toPixel(c.expected))
            << c.localPoint.x << "," << c.localPoint.y;
        renderer()->endFrame();
    }
}

TEST_F(RenderTextureTest, ShownInTheSceneUprightLikeASprite) {
    RenderTexture* target = RenderTexture::create(16, 16);
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(square(kRed, {8, 12}, 8));  // top half of the target
    target->end();
    target->setPosition(32, 24);                 // covers 24..40 x 16..32
    drawFrame(*renderer(), target);
    EXPECT_EQ(pixel(32, 29), toPixel(kRed));
    EXPECT_EQ(pixel(32, 18), toPixel({0, 0, 0, 255}));
}

TEST_F(RenderTextureTest, SavedPngEqualsTheDrawingAndTheCallBackComesAfterTheFileIsComplete) {
    RenderTexture* target = RenderTexture::create(16, 8);
    target->retain();
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(square(kRed, {4, 4}, 8));
    target->drawNode(square({0, 0, 255, 128}, {12, 4}, 8));
    target->end();
    std::string path = outputDir() + "/saved.png";
    bool called = false, ok = false;
    Image inCallBack;
    std::string error;
    bool decodedInCallBack = false;
    target->saveToFile(path, [&](bool success, const std::string& savedPath) {
        called = true;
        ok = success;
        EXPECT_EQ(savedPath, path);
        decodedInCallBack = decodePngFile(savedPath, inCallBack, error);
    });
    EXPECT_FALSE(called) << "the call-back never runs inside saveToFile";
    renderer()->flush();
    EXPECT_FALSE(called) << "nor while the queue executes";
    runFramesUntil(called);
    ASSERT_TRUE(called);
    EXPECT_TRUE(ok);
    ASSERT_TRUE(decodedInCallBack) << error;
    Image drawn = target->readPixels();
    EXPECT_EQ(inCallBack.width, 16);
    EXPECT_EQ(inCallBack.height, 8);
    ASSERT_EQ(inCallBack.rgba.size(), drawn.rgba.size());
    EXPECT_TRUE(inCallBack.rgba == drawn.rgba);
    EXPECT_EQ(at(inCallBack, 2, 2), toPixel(kRed));
    Pixel translucent = at(inCallBack, 12, 4);
    EXPECT_EQ(translucent[2], 255) << "saved with straight alpha";
    EXPECT_NEAR(translucent[3], 128, 1);
    expectNoTemporaryFiles();
    target->release();
}

// A second save of the same file started while the first still runs: both complete, and what
// stands on disk is a whole picture with no temporary left.
TEST_F(RenderTextureTest, TwoSavesOfOneFileAtOnceBothSucceed) {
    RenderTexture* target = RenderTexture::create(64, 64);
    target->retain();
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(square(kRed, {32, 32}, 40));
    target->end();
    const std::string path = outputDir() + "/twice.png";
    int calls = 0, successes = 0;
    bool bothCalled = false;
    for (int i = 0; i < 2; ++i) {
        target->saveToFile(path, [&](bool success, const std::string&) {
            successes += success ? 1 : 0;
            bothCalled = ++calls == 2;
        });
    }
    renderer()->flush();
    runFramesUntil(bothCalled);
    ASSERT_EQ(calls, 2);
    EXPECT_EQ(successes, 2);
    Image saved;
    std::string error;
    ASSERT_TRUE(decodePngFile(path, saved, error)) << error;
    EXPECT_TRUE(saved.rgba == target->readPixels().rgba);
    expectNoTemporaryFiles();
    target->release();
}

TEST_F(RenderTextureTest, AFailedWriteSaysSo) {
    RenderTexture* target = RenderTexture::create(4, 4);
    std::string path = outputDir() + "/no-such-folder/shot.png";
    bool called = false, ok = true;
    target->saveToFile(path, [&](bool success, const std::string&) {
        called = true;
        ok = success;
    });
    renderer()->flush();
    runFramesUntil(called);
    ASSERT_TRUE(called);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(Log::contains(path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace engine::testing
