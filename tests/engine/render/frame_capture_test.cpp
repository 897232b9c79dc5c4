/*
 * Small scenes are drawn through the shared renderer with a `FrameCapture` attached, and what it
 * recorded is compared with what was drawn. A capture is attached before the frame begins and
 * detached after it ends, and only then read. Its lists refer to one another by index: a batch
 * names its pass with `pass` and its run of quads with `firstQuad` and `quadCount`. The tests
 * cover what splits a batch, what starts a new pass, and that a detached capture stays as it was.
 */
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "engine/render/render_texture.h"
#include "engine/render/shader_program.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "gl_fixture.h"

namespace engine::testing {
namespace {

class FrameCaptureTest : public GLTest {
protected:
    void SetUp() override {
        // The base class makes the GL context current, which the texture uploads below depend on.
        GLTest::SetUp();
        // 64 bytes of opaque white: the 4 x 4 texture reads them all, the 2 x 2 one only the first
        // 16.
        std::vector<uint8_t> pixels(4 * 4 * 4, 255);
        fourByFour = RefPtr<Texture2D>::adopt(Texture2D::createWithPixels(4, 4, pixels.data()));
        twoByTwo = RefPtr<Texture2D>::adopt(Texture2D::createWithPixels(2, 2, pixels.data()));
    }
    void TearDown() override {
        // The renderer outlives the test while the capture is a local of the test body, so a
        // pointer left behind by a test that exits early would dangle.
        renderer()->setCapture(nullptr);
        GLTest::TearDown();
    }

    // A sprite of `texture` centred on `at` under `root`.
    Sprite* addSprite(Node* root, Texture2D* texture, Vec2 at, BlendFunc blend) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(at);
        sprite->setBlendFunc(blend);
        root->addChild(sprite);
        return sprite;
    }

    // Released with the fixture object, after `TearDown`; the static context is still there then.
    RefPtr<Texture2D> fourByFour, twoByTwo;
};

// Colours are compared as arrays of ints so that a mismatch prints four numbers rather than
// characters. `w` is the expected texture `v`, a name the vertex already takes here.
void expectVertex(const Vertex& v, Vec2 position, Color4B color, float u, float w) {
    EXPECT_FLOAT_EQ(v.position.x, position.x);
    EXPECT_FLOAT_EQ(v.position.y, position.y);
    EXPECT_EQ(toPixel(v.color), toPixel(color));
    EXPECT_FLOAT_EQ(v.u, u);
    EXPECT_FLOAT_EQ(v.v, w);
}

// The sprites differ in both texture and blend, so they cannot share a batch. One flush at the end
// of the frame still issues both draw calls.
TEST_F(FrameCaptureTest, TwoSpritesWithTwoTexturesAndABlendChangeGiveTwoBatchesWithTheirVertices) {
    RefPtr<Node> root(Node::create());
    addSprite(root.get(), fourByFour.get(), {10.f, 12.f}, BlendFunc::premultiplied);
    addSprite(root.get(), twoByTwo.get(), {40.f, 30.f}, BlendFunc::additive)->setOpacity(128);

    FrameCapture capture;
    renderer()->setCapture(&capture);
    // The half-transparent blue background is deliberate: blue 1 at alpha 0.5 must be recorded as
    // 0.5, which an opaque colour could not show.
    drawFrame(*renderer(), root.get(), {0.f, 0.f, 1.f, 0.5f});
    renderer()->setCapture(nullptr);

    ASSERT_EQ(capture.passes.size(), 1u);
    const FrameCapture::Pass& frame = capture.passes[0];
    EXPECT_EQ(frame.framebuffer, renderer()->defaultFramebuffer());
    EXPECT_EQ(frame.width, kWidth);
    EXPECT_EQ(frame.height, kHeight);
    EXPECT_TRUE(frame.cleared);
    EXPECT_FLOAT_EQ(frame.clearColor.b, 0.5f);  // premultiplied
    EXPECT_FLOAT_EQ(frame.clearColor.a, 0.5f);

    ASSERT_EQ(capture.batches.size(), 2u);
    const FrameCapture::Batch& first = capture.batches[0];
    const FrameCapture::Batch& second = capture.batches[1];
    EXPECT_EQ(first.texture, fourByFour->name());
    EXPECT_EQ(first.blend, BlendFunc::premultiplied);
    EXPECT_EQ(first.program, renderer()->defaultShader()->program());
    EXPECT_EQ(first.firstQuad, 0u);
    EXPECT_EQ(first.quadCount, 1u);
    EXPECT_EQ(second.texture, twoByTwo->name());
    EXPECT_EQ(second.blend, BlendFunc::additive);
    EXPECT_EQ(second.firstQuad, 1u);
    EXPECT_EQ(second.quadCount, 1u);
    EXPECT_EQ(first.pass, 0u);
    EXPECT_EQ(second.pass, 0u);
    // One draw call per batch, and the renderer's own count has to agree with the capture's. No
    // render target is used, so there are no custom commands.
    EXPECT_EQ(capture.drawCalls, 2);
    EXPECT_EQ(capture.drawCalls, renderer()->drawCallsLastFrame());
    EXPECT_EQ(capture.flushes, 1);
    EXPECT_EQ(capture.customs, 0);

    // The 4 x 4 sprite round (10, 12) and the 2 x 2 one round (40, 30) at half opacity.
    ASSERT_EQ(capture.quads.size(), 2u);
    // Half of 4 is 2, so the corners lie at x 10 - 2 = 8 and 12, y 12 - 2 = 10 and 14. World y
    // points up while texture v runs down, so the top corners have v = 0.
    const Quad& a = capture.quads[0];
    expectVertex(a.topLeft, {8.f, 14.f}, kWhite, 0.f, 0.f);
    expectVertex(a.bottomLeft, {8.f, 10.f}, kWhite, 0.f, 1.f);
    expectVertex(a.topRight, {12.f, 14.f}, kWhite, 1.f, 0.f);
    expectVertex(a.bottomRight, {12.f, 10.f}, kWhite, 1.f, 1.f);
    // Opacity 128 scales all four channels of white, not just alpha, because vertex colours are
    // premultiplied: 255 * 128 / 255 = 128.
    const Color4B half{128, 128, 128, 128};
    const Quad& b = capture.quads[1];
    expectVertex(b.topLeft, {39.f, 31.f}, half, 0.f, 0.f);
    expectVertex(b.bottomLeft, {39.f, 29.f}, half, 0.f, 1.f);
    expectVertex(b.topRight, {41.f, 31.f}, half, 1.f, 0.f);
    expectVertex(b.bottomRight, {41.f, 29.f}, half, 1.f, 1.f);
}

// The first two sprites agree in texture and blend and merge into quads 0 and 1. The third changes
// only the blend, which is enough to open a new batch at quad 2.
TEST_F(FrameCaptureTest, SpritesSharingTextureAndBlendAreOneBatchOfTheirQuads) {
    RefPtr<Node> root(Node::create());
    addSprite(root.get(), fourByFour.get(), {10.f, 12.f}, BlendFunc::premultiplied);
    addSprite(root.get(), fourByFour.get(), {20.f, 12.f}, BlendFunc::premultiplied);
    addSprite(root.get(), fourByFour.get(), {30.f, 12.f}, BlendFunc::additive);

    FrameCapture capture;
    renderer()->setCapture(&capture);
    drawFrame(*renderer(), root.get());
    renderer()->setCapture(nullptr);

    ASSERT_EQ(capture.batches.size(), 2u);
    EXPECT_EQ(capture.batches[0].quadCount, 2u);
    EXPECT_EQ(capture.batches[1].firstQuad, 2u);
    ASSERT_EQ(capture.quads.size(), 3u);
    // Left edges are the centre less 2: 20 - 2 = 18 for the second sprite and 30 - 2 = 28 for the
    // third. This shows that merging keeps the quads in drawing order.
    EXPECT_FLOAT_EQ(capture.quads[1].topLeft.position.x, 18.f);
    EXPECT_FLOAT_EQ(capture.quads[2].topLeft.position.x, 28.f);
}

TEST_F(FrameCaptureTest, RenderTargetSwitchesAreSeparatePassesInOrder) {
    RefPtr<RenderTexture> target(RenderTexture::create(8, 6));
    ASSERT_TRUE(target);
    RefPtr<Node> root(Node::create());
    addSprite(root.get(), fourByFour.get(), {10.f, 12.f}, BlendFunc::premultiplied);
    // The stamp is kept out of `root`, so it is drawn only into the target and the later visit of
    // `root` cannot add it to the window.
    RefPtr<Sprite> stamp(Sprite::createWithTexture(twoByTwo.get()));
    stamp->setBlendFunc(BlendFunc::erase);
    stamp->setPosition(3.f, 3.f);

    FrameCapture capture;
    renderer()->setCapture(&capture);
    // The order here decides the passes: `beginFrame` opens pass 0, `begin` switches to the target
    // for pass 1, and `end` returns to the window for pass 2. `root` is visited after that, so its
    // sprite belongs to pass 2.
    renderer()->beginFrame();
    target->begin();
    target->drawNode(stamp.get());
    target->end();
    root->visit(*renderer(), AffineTransform::identity(), 1.f);
    renderer()->endFrame();
    renderer()->setCapture(nullptr);

    // The frame, the target, back to the frame.
    ASSERT_EQ(capture.passes.size(), 3u);
    EXPECT_EQ(capture.passes[0].framebuffer, renderer()->defaultFramebuffer());
    EXPECT_TRUE(capture.passes[0].cleared);
    EXPECT_EQ(capture.passes[1].framebuffer, target->framebuffer());
    EXPECT_EQ(capture.passes[1].width, 8);
    EXPECT_EQ(capture.passes[1].height, 6);
    // Only the start of the frame clears. Entering the target and coming back both keep the pixels
    // already there.
    EXPECT_FALSE(capture.passes[1].cleared);
    EXPECT_EQ(capture.passes[2].framebuffer, renderer()->defaultFramebuffer());
    EXPECT_EQ(capture.passes[2].width, kWidth);
    EXPECT_FALSE(capture.passes[2].cleared);

    ASSERT_EQ(capture.batches.size(), 2u);
    // Pass 0 is recorded although nothing was drawn in it, so the batches start at pass 1.
    EXPECT_EQ(capture.batches[0].pass, 1u);
    EXPECT_EQ(capture.batches[0].blend, BlendFunc::erase);
    EXPECT_EQ(capture.batches[0].texture, twoByTwo->name());
    EXPECT_EQ(capture.batches[1].pass, 2u);
    EXPECT_EQ(capture.batches[1].texture, fourByFour->name());
    EXPECT_EQ(capture.customs, 2);  // the target's begin and end
}

TEST_F(FrameCaptureTest, RecordsEveryFlushWhileAttachedAndNothingOnceDetached) {
    RefPtr<Node> root(Node::create());
    addSprite(root.get(), fourByFour.get(), {10.f, 12.f}, BlendFunc::premultiplied);

    FrameCapture capture;
    renderer()->setCapture(&capture);
    // Drawing flushed in the middle of a frame (as a pixel test does) and the frame's own.
    renderer()->beginFrame();
    root->visit(*renderer(), AffineTransform::identity(), 1.f);
    // The same sprite is visited on both sides of this flush. Without it the two quads would share
    // texture and blend and merge into one batch; with it they make two batches and two draw
    // calls, still inside one pass.
    renderer()->flush();
    root->visit(*renderer(), AffineTransform::identity(), 1.f);
    renderer()->endFrame();
    renderer()->setCapture(nullptr);
    EXPECT_EQ(capture.flushes, 2);
    EXPECT_EQ(capture.batches.size(), 2u);
    EXPECT_EQ(capture.drawCalls, 2);

    drawFrame(*renderer(), root.get());
    // The frame drawn after detaching would have raised these counts, so unchanged values show
    // that nothing more was recorded.
    EXPECT_EQ(capture.flushes, 2);
    EXPECT_EQ(capture.passes.size(), 1u);
    EXPECT_EQ(capture.batches.size(), 2u);
    EXPECT_EQ(capture.quads.size(), 2u);

    capture.clear();
    EXPECT_TRUE(capture.quads.empty() && capture.passes.empty() && capture.batches.empty());
    EXPECT_EQ(capture.drawCalls, 0);
}

}  // namespace
}  // namespace engine::testing
