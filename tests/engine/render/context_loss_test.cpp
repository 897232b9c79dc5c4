// A lost GL context: the frame drawn before the context went is drawn the same on a new one after
// Director::reloadGraphics() — textures loaded from files and from PNG bytes, made textures,
// text, and a render target's contents — and the render target can still be drawn into.
//
// Each test replaces the shared context of its process (ctest runs every test in a process of
// its own).
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/render/label.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader_program.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/view.h"
#include "gl_fixture.h"

namespace engine::testing {
namespace {

const std::string kFont = std::string(GAME_ASSET_DIR) + "/coiny-regular.ttf";

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ContextLossTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        Director::instance().reset();
        Director::instance().setView(View::create("test", Size(kWidth, kHeight)));
        TextureCache::shared().removeAll();
        root = RefPtr<Node>(Node::create());

        Sprite* fromFile = Sprite::create(quadrantPng());
        fromFile->setPosition({8, 8});
        fromFile->setScale(2.f);  // 8 x 8: red, green, blue, white quadrants
        root->addChild(fromFile);

        const std::vector<uint8_t> png = fileBytes(writePng("embedded.png", {{kBlue, kBlue}, {kBlue, kBlue}}));
        Texture2D* fromBytes = TextureCache::shared().loadFromMemory("effect.plist#embedded.png", png.data(), png.size());
        ASSERT_NE(fromBytes, nullptr);
        Sprite* embedded = Sprite::createWithTexture(fromBytes);
        embedded->setPosition({8, 38});
        embedded->setScale(3.f);
        root->addChild(embedded);

        const uint8_t yellow[4 * 4] = {255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255};
        made = RefPtr<Texture2D>::adopt(Texture2D::createWithPixels(2, 2, yellow));
        Sprite* madeSprite = Sprite::createWithTexture(made.get());
        madeSprite->setPosition({56, 8});
        madeSprite->setScale(3.f);
        root->addChild(madeSprite);

        label = Label::create("0", kFont, 14);
        ASSERT_TRUE(label->hasFont());
        label->setPosition({24, 38});
        root->addChild(label);

        target = RenderTexture::create(16, 16);
        ASSERT_NE(target, nullptr);
        target->setPosition({44, 26});
        root->addChild(target);
        // The target's left half red: contents only the GPU holds.
        Sprite* stamp = Sprite::createWithTexture(Texture2D::white());
        stamp->setColor({255, 0, 0});
        stamp->setScale(8.f, 16.f);
        stamp->setPosition({4, 8});
        target->begin();
        target->drawNode(stamp);
        target->end();
        renderer()->flush();
    }
    void TearDown() override {
        root = nullptr;
        made = nullptr;
        Director::instance().reset();
        TextureCache::shared().removeAll();
        GLTest::TearDown();
    }

    std::vector<uint8_t> drawAndRead() {
        drawFrame(*renderer(), root.get());
        return renderer()->readFrame();
    }
    static Pixel at(const std::vector<uint8_t>& frame, int x, int yFromBottom) {
        const uint8_t* p = frame.data() + (size_t(kHeight - 1 - yFromBottom) * kWidth + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Destroys the context (every GL object goes with it) and makes a new one current.
    void loseContext() {
        context().reset();
        std::string error;
        context() = HeadlessContext::create(kWidth, kHeight, SurfaceFormat{}, error);
        ASSERT_TRUE(context()) << error;
        ASSERT_TRUE(context()->makeCurrent());
    }

    RefPtr<Node> root;
    RefPtr<Texture2D> made;
    Label* label = nullptr;
    RenderTexture* target = nullptr;
};

TEST_F(ContextLossTest, EverythingDrawsTheSameOnANewContextAfterTheReload) {
    const std::vector<uint8_t> before = drawAndRead();
    // The picture is what the nodes show (so that comparing it means something).
    EXPECT_EQ(at(before, 5, 10), toPixel(kRed)) << "file texture";
    EXPECT_EQ(at(before, 10, 5), toPixel(kWhite)) << "file texture";
    EXPECT_EQ(at(before, 8, 38), toPixel(kBlue)) << "texture decoded from bytes";
    EXPECT_EQ(at(before, 56, 8), (Pixel{255, 255, 0, 255})) << "made texture";
    EXPECT_EQ(at(before, 40, 26), toPixel(kRed)) << "render target's left half";
    EXPECT_EQ(at(before, 48, 26), (Pixel{0, 0, 0, 255})) << "render target's right half is clear";
    int textPixels = 0;
    for (int y = 30; y < 47; ++y)
        for (int x = 17; x < 32; ++x) textPixels += at(before, x, y)[0] > 128;
    EXPECT_GT(textPixels, 5) << "the label drew nothing";

    const size_t live = Texture2D::liveCount();
    Director::instance().preserveGraphics();
    EXPECT_TRUE(target->texture()->hasKeptContents());
    ASSERT_NO_FATAL_FAILURE(loseContext());
    Director::instance().reloadGraphics();
    EXPECT_EQ(Texture2D::liveCount(), live) << "the reload left or lost textures";
    EXPECT_FALSE(target->texture()->hasKeptContents()) << "the kept copy outlived the reload";
    EXPECT_TRUE(glIsTexture(made->name()));
    EXPECT_TRUE(glIsFramebuffer(target->framebuffer()));

    const std::vector<uint8_t> after = drawAndRead();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(after == before) << "the frame on the new context differs";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // The target goes on: new drawing lands beside what it kept; new text renders.
    Sprite* stamp = Sprite::createWithTexture(Texture2D::white());
    stamp->setColor({0, 255, 0});
    stamp->setScale(8.f, 16.f);
    stamp->setPosition({12, 8});
    target->begin();
    target->drawNode(stamp);
    target->end();
    Image contents = target->readPixels();
    auto targetPixel = [&](int x, int yFromTop) {
        const uint8_t* p = contents.rgba.data() + (size_t(yFromTop) * contents.width + x) * 4;
        return Pixel{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(targetPixel(2, 8), toPixel(kRed));
    EXPECT_EQ(targetPixel(13, 8), toPixel(kGreen));
    label->setString("00");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Without a reload the old names mean nothing on the new context: the frame is not the same.
// This shows the comparison above can fail.
TEST_F(ContextLossTest, WithoutTheReloadTheNewContextDrawsSomethingElse) {
    const std::vector<uint8_t> before = drawAndRead();
    ASSERT_NO_FATAL_FAILURE(loseContext());
    // Only the renderer's own objects come back, so that drawing reaches the screen at all.
    ShaderProgram::reloadAll();
    renderer()->reloadBuffers();
    const std::vector<uint8_t> after = drawAndRead();
    EXPECT_FALSE(after == before);
}

// When the context survives the background, the copies kept for it are dropped by the next
// frame that runs, and the target's contents are still the GPU's.
TEST_F(ContextLossTest, KeptCopiesAreDroppedWhenTheContextSurvives) {
    const std::vector<uint8_t> before = drawAndRead();
    Director::instance().runWithScene(Scene::create());
    Director::instance().preserveGraphics();
    ASSERT_TRUE(target->texture()->hasKeptContents());
    Director::instance().mainLoop(1.f / 60.f);
    EXPECT_FALSE(target->texture()->hasKeptContents());
    EXPECT_TRUE(drawAndRead() == before);
}

}  // namespace
}  // namespace engine::testing
