// Sprites drawn for real and read back: placement, opacity, flips, atlas frames, blend.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/sprite.h"
#include "gl_fixture.h"

namespace engine::testing {
namespace {

// Builds small PNG images, draws a node tree into the test framebuffer with drawFrame and compares
// single pixels with the expected colours. The corner readers sample near the middle of each
// quadrant, away from its edges, and rely on a sprite placed as quadrants() places it. Y grows
// upwards, so the top corners have the larger y. The cache tests go through TextureCache::shared()
// and check object identity, sizes and log lines instead.
class SpriteTest : public GLTest {
protected:
    // The quadrant image at scale 4 (16 x 16 pixels) centred on (20, 20): it covers 12..28 on
    // both axes; the quadrant centres are at 16 and 24.
    Sprite* quadrants() {
        Sprite* s = Sprite::create(quadrantPng());
        s->setPosition(20, 20);
        s->setScale(4);
        return s;
    }
    Pixel topLeft() { return pixel(16, 24); }
    Pixel topRight() { return pixel(24, 24); }
    Pixel bottomLeft() { return pixel(16, 16); }
    Pixel bottomRight() { return pixel(24, 16); }
};

TEST_F(SpriteTest, LandsWhereItsTransformSaysWithEachQuadrantInPlace) {
    Sprite* s = quadrants();
    drawFrame(*renderer(), s);
    EXPECT_EQ(topLeft(), toPixel(kRed));
    EXPECT_EQ(topRight(), toPixel(kGreen));
    EXPECT_EQ(bottomLeft(), toPixel(kBlue));
    EXPECT_EQ(bottomRight(), toPixel(kWhite));
    // The right edge is exclusive: 16 columns from 12 end at 27, so 28 is already background, as
    // is 11.
    EXPECT_EQ(pixel(11, 20), toPixel({0, 0, 0, 255})) << "just left of the sprite";
    EXPECT_EQ(pixel(28, 20), toPixel({0, 0, 0, 255})) << "just right of the sprite";
    EXPECT_EQ(s->contentSize(), Size(4, 4));
}

TEST_F(SpriteTest, FlipsAndRotationMoveTheQuadrants) {
    struct Case {
        const char* name;
        bool flipX, flipY;
        float rotation;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    // Colours are listed by where they end up on screen. A clockwise quarter turn carries bottom
    // left to top left, so blue is expected there, red moves to top right, green to bottom right
    // and white to bottom left.
    const Case cases[] = {
        {"flip x", true, false, 0, kGreen, kRed, kWhite, kBlue},
        {"flip y", false, true, 0, kBlue, kWhite, kRed, kGreen},
        {"flip both", true, true, 0, kWhite, kBlue, kGreen, kRed},
        {"90 clockwise", false, false, 90, kBlue, kRed, kWhite, kGreen},
        {"parent rotation -90", false, false, -90, kGreen, kWhite, kRed, kBlue},
    };
    for (const Case& c : cases) {
        Sprite* s = quadrants();
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        s->setRotation(c.rotation);
        drawFrame(*renderer(), s);
        EXPECT_EQ(topLeft(), toPixel(c.topLeft)) << c.name;
        EXPECT_EQ(topRight(), toPixel(c.topRight)) << c.name;
        EXPECT_EQ(bottomLeft(), toPixel(c.bottomLeft)) << c.name;
        EXPECT_EQ(bottomRight(), toPixel(c.bottomRight)) << c.name;
    }
}

TEST_F(SpriteTest, OpacityAndParentOpacityScaleTheColourOverTheBackground) {
    struct Case {
        uint8_t own, parent;
        int expectedRed;  // red over black at the red quadrant
    };
    // Own and parent opacity multiply: 128 under 128 gives 255 * (128 / 255) * (128 / 255), about
    // 64, and a parent at 0 hides an opaque child.
    const Case cases[] = {{255, 255, 255}, {128, 255, 128}, {255, 128, 128}, {128, 128, 64}, {0, 255, 0}};
    for (const Case& c : cases) {
        Node* parent = Node::create();
        parent->setOpacity(c.parent);
        Sprite* s = quadrants();
        s->setOpacity(c.own);
        parent->addChild(s);
        drawFrame(*renderer(), parent);
        Pixel p = topLeft();
        EXPECT_NEAR(p[0], c.expectedRed, 2) << int(c.own) << " under " << int(c.parent);
        EXPECT_EQ(p[1], 0);
    }
}

TEST_F(SpriteTest, ColourTintsTheImage) {
    Sprite* s = quadrants();
    // The tint multiplies channel by channel: white keeps its red and loses green and blue, while
    // pure green has no red to keep.
    s->setColor({255, 0, 0});
    drawFrame(*renderer(), s);
    EXPECT_EQ(bottomRight(), toPixel(kRed)) << "white tinted red";
    EXPECT_EQ(topRight(), toPixel({0, 0, 0, 255})) << "green tinted red is black";
}

TEST_F(SpriteTest, TextureRectAndAFrameStoredTurnedInAnAtlasDrawLikeThePlainImage) {
    // A 10 x 10 atlas holding the quadrant image twice: upright at (0, 0), and turned a quarter
    // clockwise at (5, 5) (the turned copy's row r, column c is the original's row 3 - c,
    // column r).
    const Color4B original[4][4] = {{kRed, kRed, kGreen, kGreen},
                                    {kRed, kRed, kGreen, kGreen},
                                    {kBlue, kBlue, kWhite, kWhite},
                                    {kBlue, kBlue, kWhite, kWhite}};
    std::vector<std::vector<Color4B>> rows(10, std::vector<Color4B>(10, kClear));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            rows[r][c] = original[r][c];
            // For r = 0, c = 3 this reads original[0][0], so the red top left corner lands at the
            // top right of the turned copy, as a clockwise quarter turn requires.
            rows[5 + r][5 + c] = original[3 - c][r];
        }
    Texture2D* atlas = TextureCache::shared().load(writePng("atlas.png", rows));
    ASSERT_TRUE(atlas);
    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        bool flipX;
    };
    // Rects are in atlas pixels with row 0 at the top. The flip acts on the picture as seen, after
    // the stored turn is undone, so the last case expects left and right swapped, not top and
    // bottom.
    const Case cases[] = {{"upright", Rect(0, 0, 4, 4), false, false},
                          {"turned", Rect(5, 5, 4, 4), true, false},
                          {"turned and flipped", Rect(5, 5, 4, 4), true, true}};
    for (const Case& c : cases) {
        Sprite* s = Sprite::createWithTexture(atlas, c.rect, c.rotated);
        s->setPosition(20, 20);
        s->setScale(4);
        s->setFlippedX(c.flipX);
        drawFrame(*renderer(), s);
        EXPECT_EQ(s->contentSize(), Size(4, 4)) << c.name;
        EXPECT_EQ(topLeft(), toPixel(c.flipX ? kGreen : kRed)) << c.name;
        EXPECT_EQ(topRight(), toPixel(c.flipX ? kRed : kGreen)) << c.name;
        EXPECT_EQ(bottomLeft(), toPixel(c.flipX ? kWhite : kBlue)) << c.name;
        EXPECT_EQ(bottomRight(), toPixel(c.flipX ? kBlue : kWhite)) << c.name;
    }
}

TEST_F(SpriteTest, SetTextureByFileChangesImageAndKeepsOldOneWhenMissing) {
    Sprite* s = quadrants();
    std::string green = writePng("green.png", {{kGreen, kGreen}, {kGreen, kGreen}});
    EXPECT_TRUE(s->setTexture(green));
    EXPECT_EQ(s->contentSize(), Size(2, 2));
    EXPECT_FALSE(s->setTexture("no-such-image.png"));
    EXPECT_TRUE(Log::contains("no-such-image.png"));
    drawFrame(*renderer(), s);
    // At scale 4 the 2 x 2 image covers 16 to 24 on both axes, so the centre is still drawn after
    // the failed load.
    EXPECT_EQ(pixel(20, 20), toPixel(kGreen));
}

TEST_F(SpriteTest, MissingOrBrokenImageGivesAnEmptySpriteAndOneLogLineNamingIt) {
    std::string broken = outputDir() + "/broken.png";
    {
        // The PNG signature is valid but text follows it, so a check of the first bytes alone
        // would accept the file. The temporary stream closes at the end of the statement, so the
        // file is complete before it is loaded.
        std::ofstream(broken) << "\x89PNG\r\n\x1a\n not really";
    }
    for (const std::string& name : {std::string("missing-image.png"), broken}) {
        Log::clearCaptured();
        // Many sprites of one bad image (a scene's row of identical pieces): one line for all.
        Node* root = Node::create();
        for (int i = 0; i < 5; ++i) {
            Sprite* s = Sprite::create(name);
            ASSERT_TRUE(s);
            EXPECT_EQ(s->texture(), nullptr);
            EXPECT_EQ(s->contentSize(), Size(0, 0));
            root->addChild(s);
        }
        int lines = 0;
        // The bool adds 0 or 1 per log line. Five creates and one line mean the failure itself is
        // remembered, not retried.
        for (const LogLine& line : Log::captured()) lines += line.text.find(name) != std::string::npos;
        EXPECT_EQ(lines, 1) << name;
        drawFrame(*renderer(), root);
        EXPECT_EQ(renderer()->drawCallsLastFrame(), 0);
    }
    // Once the file is put right and dropped from the cache, it loads.
    writePng("broken.png", {{kRed}});
    EXPECT_EQ(TextureCache::shared().load(broken), nullptr) << "remembered as broken until dropped";
    TextureCache::shared().remove(broken);
    ASSERT_NE(TextureCache::shared().load(broken), nullptr);
    EXPECT_EQ(TextureCache::shared().load(broken)->width(), 1);
}

TEST_F(SpriteTest, TextureCacheDecodesAFileOnce) {
    std::string path = writePng("once.png", {{kRed}});
    Texture2D* first = TextureCache::shared().load(path);
    // Replace the file: a cached load must not see the new content.
    writePng("once.png", {{kGreen, kGreen}});
    Texture2D* second = TextureCache::shared().load(path);
    // The same pointer and the old width of 1 show that the path is the key and the file is not
    // read again, although its image is now 2 pixels wide.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->width(), 1);
    TextureCache::shared().remove(path);
    EXPECT_EQ(TextureCache::shared().load(path)->width(), 2);
}

TEST_F(SpriteTest, SemiTransparentPixelsArePremultipliedOnLoad) {
    std::string path = writePng("half.png", {{{255, 255, 255, 128}}});
    Sprite* s = Sprite::create(path);
    s->setPosition(20, 20);
    s->setScale(8);
    drawFrame(*renderer(), s, {0, 0, 1, 1});
    // Premultiplied, the white is stored as (128, 128, 128, 128). Blending adds the background
    // times 1 - 128 / 255, so blue is 128 + 127 = 255 while red and green gain nothing.
    Pixel p = pixel(20, 20);
    // White at half alpha over blue: (128, 128, 255).
    EXPECT_NEAR(p[0], 128, 2);
    EXPECT_NEAR(p[1], 128, 2);
    EXPECT_EQ(p[2], 255);
}

TEST_F(SpriteTest, SpritesOfOneTextureBatchIntoOneDrawCall) {
    Node* root = Node::create();
    for (int i = 0; i < 10; ++i) {
        Sprite* s = Sprite::create(quadrantPng());
        s->setPosition(float(4 + i * 5), 10);
        root->addChild(s);
    }
    drawFrame(*renderer(), root);
    EXPECT_EQ(renderer()->drawCallsLastFrame(), 1);
    Sprite* other = Sprite::create(writePng("other.png", {{kBlue}}));
    // Both additions use order 0 and are drawn after the first ten, in the order added. Merging
    // the last sprite into the first run would draw it before the blue one and break that order.
    root->addChild(other, 0);
    Sprite* again = Sprite::create(quadrantPng());
    root->addChild(again, 0);
    drawFrame(*renderer(), root);
    EXPECT_EQ(renderer()->drawCallsLastFrame(), 3) << "a different texture between two runs splits the batch";
}

}  // namespace
}  // namespace engine::testing
