// HitDetectHelper::hitTest against pixels the renderer really draws: textures made here with
// known texels, drawn by llvmpipe into the one-pixel target and read back.
#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/kit/hit_detect_helper.h"
#include "tests/engine/render/gl_fixture.h"

namespace game_test {
namespace {

using engine::Color4B;
using engine::Rect;
using engine::Sprite;
using engine::Texture2D;
using engine::Vec2;
using game::HitDetectHelper;

// An image given texel by texel (x to the right, y upward from the bottom, as a sprite's
// content space counts), uploaded as a texture (rows top first, premultiplied).
class Picture {
public:
    Picture(int width, int height) : width_(width), height_(height), texels_(size_t(width) * height) {}

    Picture& fill(int x0, int y0, int x1, int y1, Color4B c) {  // [x0, x1) x [y0, y1)
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) at(x, y) = c;
        return *this;
    }
    Color4B& at(int x, int y) { return texels_[size_t(y) * width_ + x]; }

    // Owned by the caller (one reference).
    Texture2D* upload() const {
        std::vector<uint8_t> rgba;
        for (int row = 0; row < height_; ++row) {
            const int y = height_ - 1 - row;
            for (int x = 0; x < width_; ++x) {
                const Color4B c = texels_[size_t(y) * width_ + x];
                rgba.insert(rgba.end(), {uint8_t(c.r * c.a / 255), uint8_t(c.g * c.a / 255), uint8_t(c.b * c.a / 255), c.a});
            }
        }
        return Texture2D::createWithPixels(width_, height_, rgba.data());
    }

private:
    int width_, height_;
    std::vector<Color4B> texels_;
};

constexpr Color4B kOpaque{255, 0, 0, 255}, kFaint{0, 200, 0, 60}, kClear{0, 0, 0, 0};

class HitTestTest : public engine::testing::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // 16 x 16: the lower-left quadrant opaque red, the upper-left one a faint green, the
        // right half transparent.
        texture_ = engine::RefPtr<Texture2D>::adopt(
            Picture(16, 16).fill(0, 0, 8, 8, kOpaque).fill(0, 8, 8, 16, kFaint).fill(8, 0, 16, 16, kClear).upload());
        ASSERT_TRUE(texture_);
    }
    void TearDown() override {
        renderer()->setDesignSize(engine::Size(kWidth, kHeight));
        GLTest::TearDown();
    }

    // A sprite of the test picture, kept alive by the test (the pool frees it at the end).
    Sprite* quadrants() { return Sprite::createWithTexture(texture_.get()); }

    engine::RefPtr<Texture2D> texture_;
};

struct PointCase {
    Vec2 point;
    bool hit;
    const char* where;
};

// Integer points name texel (x, y): the target's pixel centre samples that texel's centre.
const PointCase kQuadrantCases[] = {
    {{2, 2}, true, "opaque lower-left quadrant"},
    {{7, 7}, true, "last opaque texel"},
    {{0, 0}, true, "first texel"},
    {{3, 12}, true, "faint quadrant: low alpha still counts"},
    {{12, 3}, false, "transparent right half"},
    {{12, 12}, false, "transparent upper right"},
    {{-1, 3}, false, "left of the picture"},
    {{3, -2}, false, "below the picture"},
    {{-5, -5}, false, "both coordinates negative"},
    {{16, 3}, false, "just past the right edge"},
    {{3, 17}, false, "above the picture"},
    {{400, 300}, false, "far outside"},
};

TEST_F(HitTestTest, OpaqueAndTransparentTexelsOfAnUprightSprite) {
    Sprite* sprite = quadrants();
    sprite->setPosition(30, 20);
    for (const PointCase& c : kQuadrantCases)
        EXPECT_EQ(HitDetectHelper::hitTest(sprite, c.point), c.hit) << c.where << " (" << c.point.x << ", " << c.point.y << ")";
}

// The target maps the whole window onto a window-sized viewport: with fewer design points than
// pixels (two pixels a point here) the answers are still those of the texels.
TEST_F(HitTestTest, DesignSpaceSmallerThanTheFramebuffer) {
    renderer()->setDesignSize(engine::Size(kWidth / 2, kHeight / 2));
    Sprite* sprite = quadrants();
    for (const PointCase& c : kQuadrantCases)
        EXPECT_EQ(HitDetectHelper::hitTest(sprite, c.point), c.hit) << c.where;
}

// The test runs in the sprite's unrotated frame, whatever its rotation, skew, anchor, position
// or parent; and the sprite is left exactly as found, drawing rotated again afterwards.
TEST_F(HitTestTest, RotatedSpriteIsTestedUnrotatedAndLeftAsFound) {
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    parent->setPosition(100, 50);
    parent->setScale(3.f);
    Sprite* sprite = quadrants();
    parent->addChild(sprite);
    sprite->setPosition(32, 24);
    sprite->setAnchorPoint({0.25f, 0.75f});
    sprite->setRotationSkewX(90.f);
    sprite->setRotationSkewY(80.f);
    sprite->setSkewX(10.f);
    sprite->setSkewY(-5.f);

    for (const PointCase& c : kQuadrantCases) EXPECT_EQ(HitDetectHelper::hitTest(sprite, c.point), c.hit) << c.where;

    EXPECT_EQ(sprite->position(), Vec2(32, 24));
    EXPECT_EQ(sprite->anchorPoint(), Vec2(0.25f, 0.75f));
    EXPECT_EQ(sprite->rotationSkewX(), 90.f);
    EXPECT_EQ(sprite->rotationSkewY(), 80.f);
    EXPECT_EQ(sprite->skewX(), 10.f);
    EXPECT_EQ(sprite->skewY(), -5.f);
    EXPECT_EQ(sprite->parent(), parent.get());
    EXPECT_EQ(parent->childCount(), 1u);
    EXPECT_EQ(sprite->childCount(), 0u);

    // Drawn on its own again: turned 90 degrees clockwise about its centre at (32, 24), the
    // opaque quadrant (lower left when upright) lies upper left of the centre.
    sprite->removeFromParent();
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setRotation(90.f);
    sprite->setSkewX(0.f);
    sprite->setSkewY(0.f);
    engine::testing::drawFrame(*renderer(), sprite);
    EXPECT_EQ(pixel(28, 28)[0], 255) << "opaque quadrant upper left of the centre";
    EXPECT_EQ(pixel(28, 20)[0], 0) << "transparent half below the centre";
    EXPECT_EQ(pixel(36, 20)[0], 0);
    EXPECT_GT(pixel(36, 28)[1], 0) << "faint quadrant upper right";
    // And the test still answers in the upright frame.
    EXPECT_TRUE(HitDetectHelper::hitTest(sprite, {2, 2}));
    EXPECT_FALSE(HitDetectHelper::hitTest(sprite, {12, 3}));
    EXPECT_EQ(sprite->rotation(), 90.f);
}

// The scale is kept: at scale 2 the point (100, 60) tests the texel (50, 30).
TEST_F(HitTestTest, ScaledSpriteTestsTheScaledDownPoint) {
    Picture picture(64, 40);
    picture.fill(0, 0, 64, 40, kClear).fill(50, 30, 51, 31, kOpaque);
    engine::RefPtr<Texture2D> single = engine::RefPtr<Texture2D>::adopt(picture.upload());
    Sprite* sprite = Sprite::createWithTexture(single.get());

    EXPECT_TRUE(HitDetectHelper::hitTest(sprite, {50, 30})) << "unscaled, the point is the texel";
    EXPECT_FALSE(HitDetectHelper::hitTest(sprite, {100, 60})) << "unscaled, (100, 60) is outside";

    sprite->setScale(2.f);
    EXPECT_TRUE(HitDetectHelper::hitTest(sprite, {100, 60}));
    EXPECT_TRUE(HitDetectHelper::hitTest(sprite, {101, 61}));
    EXPECT_FALSE(HitDetectHelper::hitTest(sprite, {50, 30})) << "texel (25, 15) is transparent";
    EXPECT_FALSE(HitDetectHelper::hitTest(sprite, {96, 60}));
    EXPECT_FALSE(HitDetectHelper::hitTest(sprite, {100, 56}));
    EXPECT_EQ(sprite->scale(), 2.f);

    sprite->setScale(2.f, 0.5f);
    EXPECT_TRUE(HitDetectHelper::hitTest(sprite, {100, 15}));
    EXPECT_FALSE(HitDetectHelper::hitTest(sprite, {100, 60}));
}

// A sprite that is not drawn never hits; one barely drawn still does.
TEST_F(HitTestTest, InvisibleAndTransparentSpritesNeverHit) {
    Sprite* sprite = quadrants();
    sprite->setVisible(false);
    EXPECT_FALSE(HitDetectHelper::hitTest(sprite, {2, 2}));
    sprite->setVisible(true);
    sprite->setOpacity(0);
    EXPECT_FALSE(HitDetectHelper::hitTest(sprite, {2, 2}));
    sprite->setOpacity(3);
    EXPECT_TRUE(HitDetectHelper::hitTest(sprite, {2, 2})) << "one non-zero channel is a hit";
    sprite->setOpacity(255);
    EXPECT_TRUE(HitDetectHelper::hitTest(sprite, {2, 2}));
    EXPECT_EQ(sprite->opacity(), 255);
    EXPECT_TRUE(sprite->isVisible());
}

// The sprite is drawn with its visible children, as a root node.
TEST_F(HitTestTest, VisibleChildrenCountTheirInvisibleOnesDoNot) {
    Sprite* sprite = quadrants();
    Sprite* child = quadrants();
    child->setPosition(16, 8);  // its opaque quadrant over the parent's texels (12..15, 0..3)
    sprite->addChild(child);
    EXPECT_TRUE(HitDetectHelper::hitTest(sprite, {13, 2}));
    child->setVisible(false);
    EXPECT_FALSE(HitDetectHelper::hitTest(sprite, {13, 2}));
}

// A frame of an atlas texture, stored upright or turned in the atlas: every texel of the frame
// answers what the sprite itself draws there, and the turned frame is tested in its own
// (unturned) frame.
TEST_F(HitTestTest, AtlasFramesUprightAndStoredTurned) {
    // The frame's own picture, 6 wide and 4 high: an L of opaque texels along its left column
    // and bottom row, the rest transparent.
    auto frameTexel = [](int x, int y) { return x == 0 || y == 0; };
    // The atlas: the upright frame at pixels (1, 1), the turned one at (10, 2) occupying 4 x 6
    // (its image's left edge along the area's top edge). Atlas pixel rows count from the top.
    Picture atlas(16, 12);
    atlas.fill(0, 0, 16, 12, kClear);
    auto atlasPixel = [&](int ax, int ayFromTop) -> Color4B& { return atlas.at(ax, 11 - ayFromTop); };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            if (!frameTexel(x, y)) continue;
            const int rowFromTop = 3 - y;
            atlasPixel(1 + x, 1 + rowFromTop) = kOpaque;
            atlasPixel(10 + (4 - 1 - rowFromTop), 2 + x) = kOpaque;
        }
    engine::RefPtr<Texture2D> page = engine::RefPtr<Texture2D>::adopt(atlas.upload());
    Sprite* upright = Sprite::createWithTexture(page.get(), Rect(1, 1, 6, 4), false);
    Sprite* turned = Sprite::createWithTexture(page.get(), Rect(10, 2, 6, 4), true);
    ASSERT_EQ(turned->contentSize(), engine::Size(6, 4));

    for (Sprite* sprite : {upright, turned}) {
        const bool isTurned = sprite == turned;
        sprite->setPosition(40, 30);
        sprite->setRotation(isTurned ? 45.f : 0.f);
        int hits = 0;
        for (int y = -1; y <= 4; ++y)
            for (int x = -1; x <= 6; ++x) {
                const bool expected = x >= 0 && y >= 0 && x < 6 && y < 4 && frameTexel(x, y);
                const bool hit = HitDetectHelper::hitTest(sprite, Vec2(float(x), float(y)));
                EXPECT_EQ(hit, expected) << (isTurned ? "turned" : "upright") << " frame, texel " << x << ", " << y;
                hits += hit;
            }
        EXPECT_EQ(hits, 9) << "the L has 9 texels";

        // What the sprite draws on its own, unrotated, at the frame's texels.
        sprite->setRotation(0.f);
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(20, 10);
        engine::testing::drawFrame(*renderer(), sprite);
        EXPECT_EQ(pixel(20 + 0, 10 + 3)[0], 255) << "top of the L's column";
        EXPECT_EQ(pixel(20 + 5, 10 + 0)[0], 255) << "end of the L's row";
        EXPECT_EQ(pixel(20 + 4, 10 + 2)[0], 0) << "inside the L's corner";
    }
}

TEST_F(HitTestTest, PixelValueBeforeAnyReadIsZeroAndLogged) {
    engine::RefPtr<HitDetectHelper::HitDetectHelperNode> reader(HitDetectHelper::HitDetectHelperNode::create({0, 0}));
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader->getPixelRead());
    engine::Log::clearCaptured();
    EXPECT_EQ(reader->getPixelValue(0), 0);
    EXPECT_TRUE(engine::Log::contains("Assert failed: Pixel not read yet."));
    EXPECT_TRUE(engine::Log::contains("getPixelValue"));
    EXPECT_FALSE(engine::Log::contains("Out of bounds."));

    engine::Log::clearCaptured();
    EXPECT_EQ(reader->getPixelValue(4), 0);
    EXPECT_TRUE(engine::Log::contains("Assert failed: Out of bounds."));
}

// After a test the shared reader holds the pixel it read, and no check fired; the next test
// starts from a reset reader, so a pixel is never reused.
TEST_F(HitTestTest, SharedReaderHoldsTheLastPixelAndIsResetEachCall) {
    Sprite* sprite = quadrants();
    engine::Log::clearCaptured();
    ASSERT_TRUE(HitDetectHelper::hitTest(sprite, {2, 2}));
    HitDetectHelper::HitDetectHelperNode* reader = HitDetectHelper::_helperNode;
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->getPixelRead());
    EXPECT_EQ(reader->getPixelValue(0), 255);
    EXPECT_EQ(reader->getPixelValue(1), 0);
    EXPECT_EQ(reader->getPixelValue(3), 255);
    EXPECT_FALSE(engine::Log::contains("Assert failed"));

    ASSERT_FALSE(HitDetectHelper::hitTest(sprite, {12, 12}));
    EXPECT_TRUE(reader->getPixelRead());
    for (unsigned channel = 0; channel < 4; ++channel) EXPECT_EQ(reader->getPixelValue(channel), 0);
    EXPECT_EQ(HitDetectHelper::_helperNode, reader) << "made once and reused";
    EXPECT_EQ(engine::Renderer::current()->queuedCommandCount(), 0u) << "the queue was executed at once";
}

// The test draws into its own target only: the frame being built is not disturbed.
TEST_F(HitTestTest, FrameDrawnAroundATestIsUnchanged) {
    Sprite* sprite = quadrants();
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(4, 4);
    renderer()->beginFrame({0, 0, 1, 1});
    sprite->visit(*renderer(), engine::AffineTransform::identity(), 1.f);
    EXPECT_TRUE(HitDetectHelper::hitTest(sprite, {2, 2}));
    renderer()->endFrame();
    EXPECT_EQ(pixel(6, 6), (engine::testing::Pixel{255, 0, 0, 255})) << "the sprite drawn before the test";
    EXPECT_EQ(pixel(30, 30), (engine::testing::Pixel{0, 0, 255, 255})) << "the frame's clear colour";
    EXPECT_EQ(pixel(0, 0), (engine::testing::Pixel{0, 0, 255, 255})) << "the target's pixel is not the window's";
}

}  // namespace
}  // namespace game_test
