// The three tools: what may be picked and when, one check rectangle per move, the brush that
// erases only over the dirt, the looped sounds and the hand hint, the completion and the
// hand-over to the next tool, the nail file's tilt.
#include <algorithm>

#include "engine/render/particle_system.h"
#include "tests/game/horse_zoom/zoom_fixture.h"

namespace game_test {
namespace {

class ToolsTest : public ZoomTest {
protected:
    // Opens the close-up and plays the steps before `which`, until that tool rests ready.
    void readyTool(int which) {
        launchZoom();
        ASSERT_NO_FATAL_FAILURE(playUpTo(which));
        ASSERT_EQ(tool(which)->opacity(), 255);
        engine::AudioEngine::instance().clearRecord();
    }

    static const char* loopSound(int which) {
        return which == kBrush ? "tomato.mp3" : which == kFile ? "sc3_vata_stick.mp3" : "applying_mask.mp3";
    }

    std::vector<engine::ParticleSystem*> bursts() const {
        std::vector<engine::ParticleSystem*> found;
        for (engine::Node* child : zoom()->children())
            if (auto* p = dynamic_cast<engine::ParticleSystem*>(child)) found.push_back(p);
        return found;
    }
};

// However far a move sweeps, it marks at most one check rectangle: swipes across a whole row of
// them mark one each, and completing a step takes 45 moves that each marked one.
TEST_F(ToolsTest, OneCheckRectangleIsMarkedPerMove) {
    launchZoom();
    pick(kBrush);
    const std::vector<std::pair<Vec2, Vec2>> swipes = {
        {{150.f, 250.f}, {500.f, 250.f}}, {{500.f, 200.f}, {150.f, 200.f}}, {{150.f, 140.f}, {890.f, 330.f}},
        {{560.f, 300.f}, {890.f, 300.f}}, {{890.f, 230.f}, {560.f, 230.f}},
    };
    int marking = 0;
    auto checkedMove = [&](Vec2 p) {
        const int before = checksMarked();
        move(p);
        const int added = checksMarked() - before;
        EXPECT_LE(added, 1) << "a move to " << p.x << "," << p.y;
        marking += added;
        return added;
    };
    for (const auto& [from, to] : swipes) {
        checkedMove(from);
        EXPECT_EQ(checkedMove(to), 1) << "swipe to " << to.x << "," << to.y;
    }
    for (int pass = 0; pass < 3 && !stepComplete(kBrush); ++pass)
        for (int i = 1; i <= kChecks && !stepComplete(kBrush); ++i) {
            if (check(i)->tag() == 1) continue;
            checkedMove(check(i)->position());
            if (!stepComplete(kBrush)) checkedMove(check(i)->position() + Vec2(1.f, 0.f));
        }
    EXPECT_TRUE(stepComplete(kBrush));
    EXPECT_EQ(checksMarked(), 45);
    EXPECT_EQ(marking, 45);
    up(check(1)->position());
}

// Dragged where its own rectangle misses the hooves' dirt, the brush erases nothing, even when
// the move's segment runs right across the hooves, and its working point stays where it was.
TEST_F(ToolsTest, TheBrushAwayFromTheDirtErasesNothing) {
    launchZoom();
    const engine::Image before = dirt();
    pick(kBrush);
    const Vec2 point = workingPoint()->position();
    for (Vec2 p : {Vec2{200.f, 700.f}, Vec2{900.f, 700.f}, Vec2{60.f, 30.f}, Vec2{200.f, 700.f}}) {
        move(p);
        EXPECT_EQ(tool(kBrush)->position(), p);
    }
    EXPECT_EQ(dirt().rgba, before.rgba);
    EXPECT_EQ(workingPoint()->position(), point);
    EXPECT_EQ(liveEffects("tomato.mp3"), 0);
    EXPECT_EQ(checksMarked(), 0);
    up({200.f, 700.f});
}

// The looped sound of each tool starts once while its working point is over the dirt, stops
// when the point leaves it and on the release; the hand hint runs from the pick until the point
// first comes over the dirt.
TEST_F(ToolsTest, EachToolsSoundPlaysWhileItWorksTheDirt) {
    for (int which : {kBrush, kFile, kOil}) {
        SCOPED_TRACE(toolName(which));
        ASSERT_NO_FATAL_FAILURE(readyTool(which));
        pick(which);
        engine::Sprite* hint = sprite("Hand_Hint");
        h().step(3);
        EXPECT_TRUE(hint->isVisible());
        EXPECT_GT(hint->numberOfRunningActions(), 0u);
        EXPECT_EQ(timesPlayed("tap.mp3"), 1);

        // Twice over the dirt (the file and oil hear where the previous move left the point).
        for (int k = 0; k < 4; ++k) move(fingerFor(which, check(13)->position() + Vec2(3.f * k, 0.f)));
        EXPECT_EQ(timesPlayed(loopSound(which)), 1);
        EXPECT_EQ(liveEffects(loopSound(which)), 1);
        EXPECT_FALSE(hint->isVisible());
        EXPECT_EQ(hint->numberOfRunningActions(), 0u);

        // Away: silent, once the working point has followed (it ends each move on the stroke's
        // far end, and the brush stamps, and so moves it, only over the dirt); back: once more.
        if (which != kBrush) {
            for (int k = 0; k < 3; ++k) move(fingerFor(which, {60.f, 700.f - k}));
            EXPECT_EQ(liveEffects(loopSound(which)), 0);
            for (int k = 0; k < 3; ++k) move(fingerFor(which, check(30)->position() + Vec2(k, 0.f)));
            EXPECT_EQ(timesPlayed(loopSound(which)), 2);
            EXPECT_EQ(liveEffects(loopSound(which)), 1);
        }

        up(fingerFor(which, check(30)->position()));
        EXPECT_EQ(liveEffects(loopSound(which)), 0);
        EXPECT_EQ(tool(which)->opacity(), 255);
    }
}

// The hand hint follows the path of the tool taken: the low sweep for the brush and the oil,
// the high one for the nail file.
TEST_F(ToolsTest, TheHandHintShowsTheToolsPath) {
    struct Case {
        int which;
        Vec2 start;
    };
    for (Case c : {Case{kBrush, {211.99f, 257.71f}}, Case{kFile, {211.99f, 170.f}}, Case{kOil, {211.99f, 257.71f}}}) {
        SCOPED_TRACE(toolName(c.which));
        ASSERT_NO_FATAL_FAILURE(readyTool(c.which));
        pick(c.which);
        engine::Sprite* hint = sprite("Hand_Hint");
        EXPECT_LT(hint->position().distance(c.start), 8.f);
        h().wait(1.0);
        EXPECT_LT(hint->position().distance({459.59f, c.which == kFile ? 190.f : 261.2f}), 8.f);
        up(tool(c.which)->position());
        EXPECT_FALSE(hint->isVisible());
    }
}

// The 45th check rectangle completes the step: the texture is cleared, the tool is marked
// finished, its sound stops, and a sparkle burst over each hoof comes with one sparkle sound.
// Moves after that mark nothing more into a second completion.
TEST_F(ToolsTest, TheFortyFifthCheckCompletesTheStepOnce) {
    launchZoom();
    pick(kBrush);
    workUntilComplete(kBrush);
    ASSERT_TRUE(stepComplete(kBrush));
    EXPECT_EQ(checksMarked(), 45);
    EXPECT_EQ(liveEffects("tomato.mp3"), 0);
    const engine::Image cleared = dirt();
    EXPECT_TRUE(std::all_of(cleared.rgba.begin(), cleared.rgba.end(), [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(timesPlayed("object_tap_sparkle.mp3"), 1);
    const auto found = bursts();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->position(), sprite("Brush_Dirt_Left")->position());
    EXPECT_EQ(found[1]->position(), sprite("Brush_Dirt_Right")->position());
    EXPECT_EQ(found[0]->localZOrder(), 5);

    for (int i = 1; i <= kChecks; ++i)
        if (check(i)->tag() == 0) workOver(kBrush, check(i)->position());
    EXPECT_EQ(checksMarked(), kChecks);
    EXPECT_EQ(timesPlayed("object_tap_sparkle.mp3"), 1);
    EXPECT_EQ(tool(kBrush)->opacity(), 254);
    up(check(1)->position());
}

// On the release of a finished tool it glides home (0.001 s a point), then leaves to the right
// in 1 s while the next tool slides in over the same second.
TEST_F(ToolsTest, AFinishedToolLeavesAndTheNextSlidesIn) {
    struct Case {
        int finished, next;
    };
    for (Case c : {Case{kBrush, kFile}, Case{kFile, kOil}}) {
        SCOPED_TRACE(toolName(c.finished));
        ASSERT_NO_FATAL_FAILURE(readyTool(c.finished));
        const Vec2 release{560.f, 650.f};
        const float glide = release.distance(toolHome(c.finished)) * 0.001f;
        pick(c.finished);
        workUntilComplete(c.finished);
        move(release);
        up(release);
        h().wait(glide - 0.05);
        EXPECT_GT(tool(c.finished)->position().distance(toolHome(c.finished)), 1.f) << "home too early";
        EXPECT_GT(tool(c.next)->position().x, 1355.f) << "the next tool started early";
        // Half-way through the second that follows: both half-way.
        h().wait(0.55);
        EXPECT_NEAR(tool(c.finished)->position().x, (toolHome(c.finished).x + toolGoneX()) / 2.f, 12.f);
        EXPECT_NEAR(tool(c.next)->position().x, toolHome(c.next).x + 200.f, 12.f);
        h().wait(0.5);
        EXPECT_NEAR(tool(c.finished)->position().x, toolGoneX(), 0.5f);
        EXPECT_LT(tool(c.next)->position().distance(toolHome(c.next)), 0.5f);
        EXPECT_EQ(tool(c.next)->opacity(), 255);
        EXPECT_EQ(tool(c.next)->numberOfRunningActions(), 0u) << "only the brush ever pulses";
    }
}

// A finished tool (254) cannot be taken again: a touch on it plays nothing and it does not
// follow the finger, wherever it is on its way home and out.
TEST_F(ToolsTest, AFinishedToolCannotBeTakenAgain) {
    for (int which : {kBrush, kFile}) {
        SCOPED_TRACE(toolName(which));
        ASSERT_NO_FATAL_FAILURE(readyTool(which));
        playStep(which, toolHome(which) + Vec2(-200.f, 0.f));
        for (double wait : {0.05, 0.2}) {
            h().wait(wait);
            const int taps = timesPlayed("tap.mp3");
            const Vec2 at = tool(which)->boundingBox().center();
            ASSERT_LT(at.x, 1024.f) << "the tool is off screen already";
            down(at);
            move(at + Vec2(-150.f, -100.f));
            EXPECT_EQ(timesPlayed("tap.mp3"), taps);
            EXPECT_GT(tool(which)->position().distance(at + Vec2(-150.f, -100.f)), 50.f);
            up(at + Vec2(-150.f, -100.f));
        }
    }
}

// The nail file and the oil can be taken while they are still sliding in: the slide stops and
// the tool follows the finger.
TEST_F(ToolsTest, TheNextToolCanBeTakenWhileItSlidesIn) {
    for (int which : {kFile, kOil}) {
        SCOPED_TRACE(toolName(which));
        ASSERT_NO_FATAL_FAILURE(readyTool(which - 1));
        playStep(which - 1, toolHome(which - 1));  // no glide: the slide starts at once
        h().wait(0.9);
        engine::Sprite* next = tool(which);
        const Vec2 at = next->position();
        ASSERT_GT(at.x, toolHome(which).x + 5.f) << "already home";
        ASSERT_LT(at.x, 1024.f) << "still off screen";
        const int taps = timesPlayed("tap.mp3");
        down(at);
        EXPECT_EQ(timesPlayed("tap.mp3"), taps + 1);
        h().step(10);
        EXPECT_EQ(next->position(), at) << "the slide goes on";
        move({600.f, 600.f});
        EXPECT_EQ(next->position(), Vec2(600.f, 600.f));
        up({600.f, 600.f});
    }
}

// The nail file is tilted by -30 degrees while held and straight again after every release,
// finished or not; the oil bottle tips over while held and stands again after the release.
TEST_F(ToolsTest, TheFileStraightensAndTheOilStandsOnEveryRelease) {
    ASSERT_NO_FATAL_FAILURE(readyTool(kFile));
    engine::Sprite* file = tool(kFile);
    pick(kFile);
    EXPECT_FLOAT_EQ(file->rotation(), -30.f);
    workOver(kFile, check(3)->position());
    up(file->position());
    EXPECT_FLOAT_EQ(file->rotation(), 0.f);
    ASSERT_TRUE(waitForTool(kFile));
    pick(kFile);
    EXPECT_FLOAT_EQ(file->rotation(), -30.f);
    workUntilComplete(kFile);
    up(file->position());
    EXPECT_FLOAT_EQ(file->rotation(), 0.f);

    ASSERT_TRUE(waitForTool(kOil));
    engine::Sprite* oil = tool(kOil);
    auto* bottle = oil->texture();
    pick(kOil);
    EXPECT_NE(oil->texture(), bottle) << "the bottle tips over";
    up(oil->position());
    EXPECT_EQ(oil->texture(), bottle);
}

}  // namespace
}  // namespace game_test
