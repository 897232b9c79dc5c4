/*
 * Draws solid quads through the renderer into an off-screen context and checks the pixels and
 * draw-call counts that result. A test opens a frame, queues quads and custom commands, and lets
 * endFrame or an explicit flush execute the queue; nothing can be read back before that. Quads
 * queued in a row with the same texture and blend share a draw call, and a custom command ends
 * such a run. Pixels show that order, projection and blending are right, while the counts show how
 * the queue was cut into batches.
 */
#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "gl_fixture.h"

namespace engine::testing {
namespace {

using RendererTest = GLTest;

TEST_F(RendererTest, HeadlessContextHasTheAskedFormat) {
    const SurfaceFormat& got = context()->obtainedFormat();
    EXPECT_EQ(got.redBits, 8);
    EXPECT_EQ(got.greenBits, 8);
    EXPECT_EQ(got.blueBits, 8);
    EXPECT_EQ(got.alphaBits, 8);
    // Depth and stencil may be deeper than asked, but colour must be exactly 8 bits a channel
    // because other tests compare exact byte values.
    EXPECT_GE(got.depthBits, 24);
    EXPECT_GE(got.stencilBits, 8);
}

TEST_F(RendererTest, QuadLandsOnItsPixelsUnderTheDesignProjection) {
    // Design area twice the framebuffer: the quad (20..40, 10..30) covers pixels (10..20, 5..15).
    renderer()->setDesignSize(Size(kWidth * 2, kHeight * 2));
    renderer()->beginFrame();
    Quad q = solidQuad(Rect(20, 10, 20, 20), {255, 0, 0, 255});
    renderer()->addQuads(nullptr, BlendFunc::premultiplied, &q, 1);
    renderer()->endFrame();
    EXPECT_EQ(pixel(10, 5), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(19, 14), (std::array<int, 4>{255, 0, 0, 255}));
    // Pixels 10 to 19 across and 5 to 14 up are covered, so this and the next two probes lie just
    // outside three of the edges and show the opaque black the frame was cleared to.
    EXPECT_EQ(pixel(9, 5), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(20, 14), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(pixel(15, 15), (std::array<int, 4>{0, 0, 0, 255}));
}

TEST_F(RendererTest, BatchingMergesOnlyRunsOfEqualTextureBlendAndShader) {
    uint8_t px[4] = {255, 255, 255, 255};
    RefPtr<Texture2D> other = RefPtr<Texture2D>::adopt(Texture2D::createWithPixels(1, 1, px));
    Quad q = solidQuad(Rect(0, 0, 4, 4), {255, 255, 255, 255});
    struct Case {
        const char* name;
        std::vector<std::pair<Texture2D*, BlendFunc>> sequence;
        int drawCalls;
    };
    Texture2D* white = Texture2D::white();
    // Only neighbours may merge: in the alternating case the first and third quads match, but
    // joining them would move one past the quad between, so three calls remain.
    const Case cases[] = {
        {"one texture", {{white, BlendFunc::premultiplied}, {white, BlendFunc::premultiplied}, {white, BlendFunc::premultiplied}}, 1},
        {"alternating textures", {{white, BlendFunc::premultiplied}, {other.get(), BlendFunc::premultiplied}, {white, BlendFunc::premultiplied}}, 3},
        {"blend change splits", {{white, BlendFunc::premultiplied}, {white, BlendFunc::additive}, {white, BlendFunc::additive}}, 2},
        {"grouped runs", {{white, BlendFunc::premultiplied}, {white, BlendFunc::premultiplied}, {other.get(), BlendFunc::premultiplied}, {other.get(), BlendFunc::premultiplied}}, 2},
    };
    for (const Case& c : cases) {
        renderer()->beginFrame();
        for (auto& [texture, blend] : c.sequence) renderer()->addQuads(texture, blend, &q, 1);
        renderer()->endFrame();
        EXPECT_EQ(renderer()->drawCallsLastFrame(), c.drawCalls) << c.name;
    }
}

TEST_F(RendererTest, CustomCommandBreaksABatchAndRunsInQueueOrder) {
    renderer()->beginFrame();
    Quad red = solidQuad(Rect(0, 0, 8, 8), {255, 0, 0, 255});
    Quad green = solidQuad(Rect(0, 0, 8, 8), {0, 255, 0, 255});
    std::array<uint8_t, 4> seen{};
    renderer()->addQuads(nullptr, BlendFunc::premultiplied, &red, 1);
    // The lambda runs inside endFrame, not here, so what it captures by reference must live until
    // then. The red quad has to be drawn before it reads.
    renderer()->addCustom([&] { Renderer::readPixels(2, 2, 1, 1, seen.data()); });
    renderer()->addQuads(nullptr, BlendFunc::premultiplied, &green, 1);
    renderer()->endFrame();
    EXPECT_EQ(seen, (std::array<uint8_t, 4>{255, 0, 0, 255})) << "read between the two quads sees only red";
    EXPECT_EQ(pixel(2, 2), (std::array<int, 4>{0, 255, 0, 255}));
    // Both quads have the same texture and blend and would share one call if the command did not
    // stand between them.
    EXPECT_EQ(renderer()->drawCallsLastFrame(), 2);
}

TEST_F(RendererTest, FlushExecutesAtOnceAndAFlushFromACommandIsHarmless) {
    renderer()->beginFrame();
    Quad blue = solidQuad(Rect(0, 0, 8, 8), {0, 0, 255, 255});
    renderer()->addQuads(nullptr, BlendFunc::premultiplied, &blue, 1);
    renderer()->addCustom([&] {
        // The queue is already executing here, so this inner flush must not run its commands a
        // second time. The quad added next is a local that is gone before it is drawn, so the
        // queue cannot rely on the caller's copy.
        renderer()->flush();
        Quad late = solidQuad(Rect(10, 0, 8, 8), {255, 255, 0, 255});
        renderer()->addQuads(nullptr, BlendFunc::premultiplied, &late, 1);
    });
    renderer()->flush();
    EXPECT_EQ(renderer()->queuedCommandCount(), 0u);
    EXPECT_EQ(pixel(3, 3), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(13, 3), (std::array<int, 4>{255, 255, 0, 255})) << "quads queued by a running command are drawn";
    renderer()->endFrame();
}

TEST_F(RendererTest, PremultipliedHalfAlphaBlendsAndEraseRemovesCoverage) {
    renderer()->beginFrame({0.f, 0.f, 0.f, 0.f});
    Quad white = solidQuad(Rect(0, 0, 16, 16), {255, 255, 255, 255});
    // Half red premultiplied is about (128, 0, 0, 128). Over white, the blend keeps about 127 of
    // each channel and adds the source: red returns to 255, green and blue stay near 127, and
    // alpha is full again.
    Quad halfRed = solidQuad(Rect(0, 0, 8, 8), premultiply({255, 0, 0}, 0.5f));
    Quad eraser = solidQuad(Rect(8, 8, 8, 8), {255, 255, 255, 255});
    renderer()->addQuads(nullptr, BlendFunc::premultiplied, &white, 1);
    renderer()->addQuads(nullptr, BlendFunc::premultiplied, &halfRed, 1);
    renderer()->addQuads(nullptr, BlendFunc::erase, &eraser, 1);
    renderer()->endFrame();
    auto mixed = pixel(2, 2);
    EXPECT_EQ(mixed[0], 255);
    EXPECT_NEAR(mixed[1], 127, 1);
    EXPECT_NEAR(mixed[2], 127, 1);
    EXPECT_EQ(mixed[3], 255);
    EXPECT_EQ(pixel(12, 12), (std::array<int, 4>{0, 0, 0, 0})) << "erased to transparent";
    EXPECT_EQ(pixel(12, 2), (std::array<int, 4>{255, 255, 255, 255})) << "untouched next to the stamp";
}

TEST_F(RendererTest, LongBatchesAreSlicedAndAllDrawn) {
    // More quads than 16-bit indices can address in one call; the last one must still show.
    std::vector<Quad> quads(20000, solidQuad(Rect(0, 0, 1, 1), {0, 0, 0, 0}));
    // 16-bit indices reach 65536 vertices, or 16384 quads of four, so 20000 quads need two calls
    // and this one falls in the second. The others are fully transparent and leave no mark.
    quads.back() = solidQuad(Rect(30, 30, 2, 2), {255, 0, 255, 255});
    renderer()->beginFrame();
    renderer()->addQuads(nullptr, BlendFunc::premultiplied, quads.data(), quads.size());
    renderer()->endFrame();
    EXPECT_EQ(pixel(30, 30), (std::array<int, 4>{255, 0, 255, 255}));
    EXPECT_EQ(renderer()->drawCallsLastFrame(), 2);
}

}  // namespace
}  // namespace engine::testing
