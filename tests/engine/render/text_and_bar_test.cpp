// Labels (text through FreeType), bar progress displays and frame animations, drawn for real.
#include <gtest/gtest.h>

#include "engine/render/frame_animation.h"
#include "engine/render/label.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "gl_fixture.h"

namespace engine::testing {
namespace {

// Draws labels, bars and animated sprites into the test framebuffer and judges them by the pixels
// read back. Label tests compare counts of lit pixels, since exact glyph shapes depend on the
// font; bar tests check columns and rows exactly. The actions are driven by hand: each is
// retained, started on a target, advanced by chosen times and released, so no scene or real clock
// is involved.
const std::string kFont = std::string(GAME_ASSET_DIR) + "/coiny-regular.ttf";

class TextAndBarTest : public GLTest {
protected:
    // Lit pixels (red above 128) in a row of the framebuffer.
    std::vector<bool> litRow(int y) {
        // Draws still waiting in the renderer must reach the framebuffer before it is read, or
        // they would be missing from the row.
        renderer()->flush();
        std::vector<uint8_t> row(size_t(kWidth) * 4);
        Renderer::readPixels(0, y, kWidth, 1, row.data());
        std::vector<bool> lit(kWidth);
        // Each pixel takes four bytes with red first, so pure green or blue content counts as
        // dark.
        for (int x = 0; x < kWidth; ++x) lit[x] = row[size_t(x) * 4] > 128;
        return lit;
    }
    int litCount(int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (bool b : litRow(y)) n += b;
        return n;
    }
};

TEST_F(TextAndBarTest, LabelDrawsItsTextAndResizesWhenItChanges) {
    Label* label = Label::create("00", kFont, 32);
    ASSERT_TRUE(label->hasFont()) << "the pack's font is missing";
    label->setPosition(32, 24);
    Size two = label->contentSize();
    EXPECT_GT(two.width, 10);
    EXPECT_GE(two.height, 32);
    drawFrame(*renderer(), label);
    int litTwo = litCount(0, kHeight);
    EXPECT_GT(litTwo, 20) << "glyphs show up";
    label->setString("0");
    EXPECT_LT(label->contentSize().width, two.width);
    drawFrame(*renderer(), label);
    int litOne = litCount(0, kHeight);
    EXPECT_GT(litOne, 10);
    EXPECT_LT(litOne, litTwo);
    label->setColor({0, 255, 0});
    drawFrame(*renderer(), label);
    EXPECT_EQ(litCount(0, kHeight), 0) << "no red left once tinted green";
}

TEST_F(TextAndBarTest, LabelWithMissingFontIsLoggedAndDrawsNothing) {
    Label* label = Label::create("10", "no-such-font.ttf", 32);
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->hasFont());
    EXPECT_TRUE(Log::contains("no-such-font.ttf"));
    label->setString("11");
    EXPECT_EQ(label->string(), "11");
    drawFrame(*renderer(), label);
    EXPECT_EQ(renderer()->drawCallsLastFrame(), 0);
}

TEST_F(TextAndBarTest, BarShowsThePartItsMidpointRateAndPercentageUncover) {
    // A 40 x 10 red bar centred at (32, 24): x from 12 to 52.
    std::string red = writePng("bar.png", std::vector<std::vector<Color4B>>(10, std::vector<Color4B>(40, kRed)));
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        float percentage;
        int litFrom, litTo;  // lit columns [from, to) on the bar's middle row; -1: nothing lit
        int litHeightRows;   // lit rows on the lit span's middle column
    };
    // Along an axis with rate 1 the visible span starts at midpoint * (1 - share) of the length.
    // For midpoint 1 and 25 percent that is 0.75 * 40 = 30, so it runs from 12 + 30 = 42 to 52. An
    // axis with rate 0 stays at full size.
    const Case cases[] = {
        {"from the left, a quarter", {0, 0.5f}, {1, 0}, 25, 12, 22, 10},
        {"from the right, a quarter", {1, 0.5f}, {1, 0}, 25, 42, 52, 10},
        {"from the middle, half", {0.5f, 0.5f}, {1, 0}, 50, 22, 42, 10},
        {"full", {0, 0.5f}, {1, 0}, 100, 12, 52, 10},
        {"empty", {0, 0.5f}, {1, 0}, 0, -1, -1, 0},
        {"clamped above 100", {0, 0.5f}, {1, 0}, 250, 12, 52, 10},
        {"vertical from the bottom, half", {0.5f, 0}, {0, 1}, 50, 12, 52, 5},
    };
    for (const Case& c : cases) {
        ProgressBar* bar = ProgressBar::create(red);
        bar->setType(ProgressBar::Type::Bar);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percentage);
        bar->setPosition(32, 24);
        drawFrame(*renderer(), bar);
        // The bar covers y 19 to 29, and the half filled from the bottom ends at 24. Row 24 is
        // dark in that case, so row 20 is read instead.
        std::vector<bool> row = litRow(c.litHeightRows == 5 ? 20 : 24);
        for (int x = 0; x < kWidth; ++x) {
            bool expected = c.litFrom >= 0 && x >= c.litFrom && x < c.litTo;
            // An assert stops at the first wrong column instead of reporting up to a whole row.
            ASSERT_EQ(row[x], expected) << c.name << " at x " << x;
        }
        int rows = 0;
        int column = c.litFrom >= 0 ? (c.litFrom + c.litTo) / 2 : 32;
        for (int y = 0; y < kHeight; ++y) rows += litRow(y)[column];
        EXPECT_EQ(rows, c.litHeightRows) << c.name;
    }
}

TEST_F(TextAndBarTest, ProgressActionFillsFromOnePercentageToAnother) {
    ProgressBar* bar = ProgressBar::create(writePng("bar2.png", {{kRed}}));
    ProgressFromTo* fill = ProgressFromTo::create(2.f, 10.f, 90.f);
    fill->retain();
    fill->startWithTarget(bar);
    fill->advance(0.0);
    EXPECT_FLOAT_EQ(bar->percentage(), 10.f);
    fill->advance(1.0);
    EXPECT_FLOAT_EQ(bar->percentage(), 50.f);
    // The total is now 2.5 s of a 2 s action: the value stops at 90 instead of running on to 110.
    fill->advance(1.5);
    EXPECT_FLOAT_EQ(bar->percentage(), 90.f);
    EXPECT_TRUE(fill->isDone());
    fill->release();
}

TEST_F(TextAndBarTest, FrameAnimationShowsEachImageForItsDelayAndSkipsMissingOnes) {
    std::vector<std::string> files = {writePng("frame1.png", {{kRed}}), "missing-frame.png",
                                      writePng("frame2.png", {{kGreen}}), writePng("frame3.png", {{kBlue}})};
    FrameAnimation* animation = FrameAnimation::create(files, 0.1f);
    ASSERT_TRUE(animation);
    EXPECT_TRUE(Log::contains("missing-frame.png"));
    EXPECT_EQ(animation->frameCount(), 3u);
    EXPECT_NEAR(animation->duration(), 0.3, 1e-6);
    animation->retain();
    Sprite* sprite = Sprite::create();
    sprite->setPosition(32, 24);
    sprite->setScale(8);
    animation->startWithTarget(sprite);
    // A fixed 1/60 s clock: frame k shows from step 6k on.
    const Color4B expected[] = {kRed, kGreen, kBlue};
    // Six steps of 1/60 s make one delay of 0.1 s, within rounding. After step 6 the index is 6 /
    // 6 = 1, so green is already due; after step 18 it would be 3, and min keeps it on the last
    // image.
    for (int step = 0; step < 18; ++step) {
        animation->advance(1.0 / 60.0);
        drawFrame(*renderer(), sprite);
        int shown = std::min((step + 1) / 6, 2);
        ASSERT_EQ(pixel(32, 24), toPixel(expected[shown])) << "step " << step + 1;
    }
    EXPECT_TRUE(animation->isDone());
    animation->release();
    // With no usable image, or with a delay of 0, create gives null instead of an animation, so
    // callers must check the result.
    EXPECT_EQ(FrameAnimation::create({"missing-frame.png"}, 0.1f), nullptr);
    EXPECT_EQ(FrameAnimation::create(files, 0.f), nullptr);
}

}  // namespace
}  // namespace engine::testing
