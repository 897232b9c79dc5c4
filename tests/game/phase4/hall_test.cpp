// The hall: the bobbing decorations, picked on their picture, snapping into their outlines
// within 40 units and gliding home beyond, and out of reach once the close-up covers them.
#include <cmath>

#include "tests/game/phase4/phase4_fixture.h"

namespace game_test {
namespace {

using HallTest = Phase4Test;

struct DropCase {
    const char* name;
    Vec2 offset;  // from the outline's centre
    bool snaps;
};

void PrintTo(const DropCase& c, std::ostream* out) {
    *out << c.name << " (" << c.offset.x << ", " << c.offset.y << ") " << (c.snaps ? "snaps" : "does not snap");
}

class HallDropTest : public Phase4Test, public ::testing::WithParamInterface<DropCase> {};

// The decoration is let go at `offset` from its outline, reached in one move from the middle
// of the hall so that no earlier point of the drag came near.
TEST_P(HallDropTest, SnapsWithinFortyAndGlidesHomeBeyond) {
    const DropCase& c = GetParam();
    launchPhase4();
    engine::Sprite* decoration = sprite("Decoration_1");
    engine::Sprite* shadow = sprite("Decoration_Shadow_1");
    const Vec2 home = decoration->position();
    engine::AudioEngine::instance().clearRecord();
    const Vec2 drop = kShadow1 + c.offset;
    down("", home);
    EXPECT_EQ(member("Selected_Tool"), 1);
    move("", drop);
    up("", drop);
    h().wait(0.6);

    if (c.snaps) {
        EXPECT_EQ(decoration->tag(), 1);
        EXPECT_NEAR(decoration->position().distance(kShadow1), 0.f, 1e-3f);
        EXPECT_NEAR(decoration->scaleX(), 1.f, 1e-4f);
        EXPECT_EQ(decoration->localZOrder(), 0);
        EXPECT_TRUE(playedEffect("object_tap_sparkle.mp3"));
    } else {
        EXPECT_NE(decoration->tag(), 1);
        EXPECT_NEAR(decoration->position().distance(home), 0.f, 1e-3f);
        // Home at its small size, and it bobs no more.
        EXPECT_NEAR(decoration->scaleX(), 0.85f, 1e-4f);
        EXPECT_EQ(decoration->numberOfRunningActions(), 0u);
        EXPECT_FALSE(playedEffect("object_tap_sparkle.mp3"));
    }
    // Either way the outline stops blinking and stays shown.
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(shadow->numberOfRunningActions(), 0u);
    EXPECT_EQ(member("Selected_Tool"), 0);
}

INSTANTIATE_TEST_SUITE_P(Drops, HallDropTest,
                         ::testing::Values(DropCase{"OnTheOutline", {0.f, 0.f}, true},
                                           DropCase{"JustInsideToTheRight", {39.5f, 0.f}, true},
                                           DropCase{"JustInsideBelow", {0.f, -39.5f}, true},
                                           DropCase{"JustOutsideToTheRight", {40.5f, 0.f}, false},
                                           DropCase{"OutsideOnTheDiagonal", {29.f, -29.f}, false},
                                           DropCase{"FarAway", {-400.f, -300.f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// While it is held the outline blinks; the decoration follows the finger at its full size.
TEST_F(HallTest, AHeldDecorationShowsItsBlinkingOutline) {
    launchPhase4();
    engine::Sprite* decoration = sprite("Decoration_2");
    engine::Sprite* shadow = sprite("Decoration_Shadow_2");
    down("", decoration->position());
    ASSERT_EQ(member("Selected_Tool"), 2);
    EXPECT_TRUE(playedEffect("tap.mp3"));
    EXPECT_NEAR(decoration->scaleX(), 1.f, 1e-4f);
    bool hidden = false, shown = false;
    for (int frame = 0; frame < 20; ++frame) {
        move("", Vec2(400.f, 300.f + frame));
        (shadow->isVisible() ? shown : hidden) = true;
    }
    EXPECT_TRUE(hidden && shown);
    EXPECT_NEAR(decoration->position().distance({400.f, 319.f}), 0.f, 1e-3f);
    up("", {400.f, 319.f});
}

// The pick follows the bobbing picture: at both ends of the bob a touch on it takes it, a touch
// just beside the picture does not.
TEST_F(HallTest, TheBobbingDecorationIsPickedOnItsPictureAtEitherSize) {
    launchPhase4();
    engine::Sprite* decoration = sprite("Decoration_1");
    for (float scaleWanted : {0.75f, 0.85f}) {
        SCOPED_TRACE(scaleWanted);
        ASSERT_TRUE(waitUntil([&] { return std::fabs(decoration->scaleX() - scaleWanted) < 0.02f; }, 2.0));
        const engine::Rect box = decoration->boundingBox();
        down("", {box.maxX() + 3.f, box.midY()});
        EXPECT_EQ(member("Selected_Tool"), 0);
        up("", {box.maxX() + 3.f, box.midY()});
        h().wait(0.05);
    }
    down("", decoration->position());
    EXPECT_EQ(member("Selected_Tool"), 1);
    up("", decoration->position());
}

// Points of the fan picture (280 x 220, origin at its lower-left corner), and whether a touch
// there takes the bobbing decoration.
struct PixelCase {
    const char* name;
    Vec2 inPicture;
    bool picks;
};

void PrintTo(const PixelCase& c, std::ostream* out) {
    *out << c.name << " (" << c.inPicture.x << ", " << c.inPicture.y << ") " << (c.picks ? "picks" : "does not pick");
}

class HallPixelTest : public Phase4Test, public ::testing::WithParamInterface<PixelCase> {};

// The pick is the pixel test of the texel under the finger at the bob's current size: a touch
// on a drawn pixel takes the decoration at either end of the bob, up to its top and right rim,
// a touch inside its box on bare wall does not. Both
// decorations, the mirrored one too.
TEST_P(HallPixelTest, PicksOnADrawnPixelAndNotOnTheWallInItsBox) {
    const PixelCase& c = GetParam();
    launchPhase4();
    for (int which : {1, 2}) {
        const std::string name = "Decoration_" + std::to_string(which);
        engine::Sprite* decoration = sprite(name);
        for (float scaleWanted : {0.75f, 0.85f}) {
            SCOPED_TRACE(name + " at " + std::to_string(scaleWanted));
            ASSERT_TRUE(waitUntil([&] { return std::fabs(decoration->scaleX() - scaleWanted) < 0.01f; }, 2.0));
            const Vec2 at = decoration->convertToWorldSpace(c.inPicture);
            ASSERT_TRUE(decoration->boundingBox().containsPoint(scene()->convertToNodeSpace(at)));
            h().touchDown(at);
            const int taken = member("Selected_Tool");
            // Bare wall in one decoration's box may lie on the other decoration's picture.
            if (c.picks) EXPECT_EQ(taken, which);
            else EXPECT_NE(taken, which);
            h().touchUp(at);
            // A taken decoration glides home and bobs no more: start afresh.
            if (taken != 0) launchPhase4();
            decoration = sprite(name);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Points, HallPixelTest,
                         ::testing::Values(PixelCase{"TheMiddleRose", {140.f, 70.f}, true},
                                           PixelCase{"TheRibbonAtTheFoot", {40.f, 12.f}, true},
                                           PixelCase{"ThePleatsLeftOfTheBow", {60.f, 120.f}, true},
                                           PixelCase{"TheTopRimAboveTheMiddle", {140.f, 202.f}, true},
                                           PixelCase{"TheRightRimAtTheFoot", {270.f, 30.f}, true},
                                           PixelCase{"BareWallBesideTheLeftRim", {12.f, 150.f}, false},
                                           PixelCase{"BareWallInTheTopLeftCorner", {10.f, 210.f}, false},
                                           PixelCase{"BareWallInTheTopRightCorner", {270.f, 210.f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A decoration gliding home cannot be caught until it is there.
TEST_F(HallTest, ADecorationGlidingHomeCannotBeTaken) {
    launchPhase4();
    engine::Sprite* decoration = sprite("Decoration_1");
    const Vec2 home = decoration->position();
    down("", home);
    move("", {100.f, 100.f});
    up("", {100.f, 100.f});  // 0.48 s home
    h().wait(0.2);
    const Vec2 midway = decoration->position();
    down("", midway);
    EXPECT_EQ(member("Selected_Tool"), 0);
    up("", midway);
    h().wait(0.4);
    down("", home);
    EXPECT_EQ(member("Selected_Tool"), 1);
    up("", home);
}

// The next button grows only when both decorations are in place.
TEST_F(HallTest, TheNextButtonComesUpWithTheSecondDecoration) {
    launchPhase4();
    ASSERT_NO_FATAL_FAILURE(placeDecoration(1));
    h().wait(0.5);
    EXPECT_FALSE(nextInvites());
    tapNext();
    EXPECT_EQ(stage(), 0);
    ASSERT_NO_FATAL_FAILURE(placeDecoration(2));
    EXPECT_TRUE(waitUntil([&] { return nextInvites(); }, 0.5));
}

// Under the candle close-up the placed decorations stay where they are, whatever the touch.
TEST_F(HallTest, PlacedDecorationsCannotBeMovedUnderTheCloseUp) {
    launchPhase4();
    ASSERT_NO_FATAL_FAILURE(playTo(1));
    for (Vec2 at : {kShadow1, kShadow2}) {
        drag("", at, {512.f, 300.f});
        EXPECT_NE(member("Selected_Tool"), 1);
        EXPECT_NE(member("Selected_Tool"), 2);
    }
    EXPECT_NEAR(sprite("Decoration_1")->position().distance(kShadow1), 0.f, 1e-3f);
    EXPECT_NEAR(sprite("Decoration_2")->position().distance(kShadow2), 0.f, 1e-3f);
}

}  // namespace
}  // namespace game_test
