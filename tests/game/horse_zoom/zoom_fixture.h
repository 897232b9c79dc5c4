// The hoof close-up under the game fixture, opened alone or pushed over another scene, with the
// moves a child makes: taking a tool, working it over the hooves until the step completes,
// letting go and waiting for the next tool. The dirt texture is read back as pixels.
//
// Points here are in the scene layer's own space (the space the scene tests in); they are turned
// into screen design points through the layer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "game/activities/horse/horse_zoom.h"
#include "tests/game/game_fixture.h"

namespace game_test {

using engine::Rect;
using engine::Vec2;

class ZoomTest : public GameTest {
protected:
    static constexpr int kChecks = game::Horse_Zoom::kCheckCount;
    static constexpr int kBrush = 1, kFile = 2, kOil = 3;

    // Opens the close-up as the only scene.
    void launchZoom() {
        launch("Horse_Zoom");
        ASSERT_NE(zoom(), nullptr);
    }

    // Opens `below` and pushes the close-up over it the way the horse wash does: the push, and
    // a one-shot timer of the covered scene 0.25 s later (which can only fire once the close-up
    // has gone). `coveredContinuedAt` is the clock time it fired, negative until then.
    void launchOver(const std::string& below) {
        launch(below);
        ASSERT_EQ(sceneName(), below);
        covered_ = engine::Director::instance().runningScene();
        engine::Director::instance().pushScene(game::Horse_Zoom::createScene());
        covered_->scheduleOnce([this](float) { coveredContinuedAt_ = h().time(); }, 0.25f, "continue");
        h().step();
        ASSERT_NE(zoom(), nullptr);
    }
    engine::Scene* covered() const { return covered_; }
    double coveredContinuedAt() const { return coveredContinuedAt_; }

    game::Horse_Zoom* zoom() const { return layer<game::Horse_Zoom>(); }
    static std::string checkName(int i) { return "Leg_Dumy_" + std::to_string(i); }
    engine::Sprite* check(int i) const { return sprite(checkName(i)); }
    static const char* toolName(int which) {
        return which == kBrush ? "Hoof_Brush" : which == kFile ? "Nail_File" : "Oil_Bottle";
    }
    engine::Sprite* tool(int which) const { return sprite(toolName(which)); }
    engine::Sprite* workingPoint() const { return sprite("Brush_Dumy"); }

    int checksMarked() const {
        int n = 0;
        for (int i = 1; i <= kChecks; ++i)
            if (check(i)->tag() == 1) ++n;
        return n;
    }
    bool stepComplete(int which) const { return tool(which)->opacity() == 254; }

    // ---- touches in layer space ------------------------------------------------------------
    Vec2 onScreen(Vec2 layerPoint) const { return zoom()->convertToWorldSpace(layerPoint); }
    void down(Vec2 p) { h().touchDown(onScreen(p)); }
    void move(Vec2 p) { h().touchMove(onScreen(p)); }
    void up(Vec2 p) { h().touchUp(onScreen(p)); }

    // Where each tool stamps relative to the finger (on a 4:3 screen the design scale is 1).
    static Vec2 stampOffset(int which) {
        return which == kBrush ? Vec2{0.f, 0.f} : which == kFile ? Vec2{-65.f, 130.f} : Vec2{-70.f, -60.f};
    }
    static Vec2 fingerFor(int which, Vec2 stampPoint) { return stampPoint - stampOffset(which); }
    // Where a tool rests once it is on screen, and where a finished one leaves to.
    static Vec2 toolHome(int which) { return {960.86f + static_cast<float>(iphonPos), which == kBrush ? 400.f : 450.f}; }
    static float toolGoneX() { return 1300.86f + static_cast<float>(iphonPos); }

    // Takes the tool at its current place (the finger stays down).
    void pick(int which) { down(tool(which)->position()); }

    // One pass of the working point over check `i`: the stroke of the second move runs from just
    // right of the check back onto it, so the working point ends on it.
    void workOver(int which, Vec2 stampPoint) {
        move(fingerFor(which, stampPoint));
        move(fingerFor(which, stampPoint + Vec2(1.f, 0.f)));
    }

    // With the tool held: passes over the unmarked check rectangles until the step completes,
    // and not a move further; the finger stays down. A pass is two moves to the check: the
    // first ends the working point on the stroke's far end, the second (of no length) on the
    // check. Returns the number of moves it took.
    int workUntilComplete(int which) {
        int moves = 0;
        workAreas({.areas = kChecks,
                   .fingerFor = [&](int k) { return std::optional<Vec2>(fingerFor(which, check(k)->position())); },
                   .stroke =
                       [&](Vec2 finger) {
                           move(finger);
                           ++moves;
                       },
                   .finished = [&] { return stepComplete(which); },
                   .areaDone = [&](int k) { return check(k)->tag() == 1; },
                   .strokesPerArea = 2,
                   .rounds = 3});
        EXPECT_TRUE(stepComplete(which)) << toolName(which);
        return moves;
    }

    // Picks the tool, completes its step and lets go at `release`.
    void playStep(int which, Vec2 release = {700.f, 650.f}) {
        pick(which);
        workUntilComplete(which);
        move(release);
        up(release);
    }

    // Waits until the tool has slid in and rests at its home.
    bool waitForTool(int which) {
        return waitUntil([&] { return tool(which)->position().distance(toolHome(which)) < 0.5f; }, 4.0);
    }

    // Plays the steps before `which` as the scene driver does (each tool swept over both hooves
    // and let go), then waits until that tool rests at its home.
    void playUpTo(int which) {
        ASSERT_NO_FATAL_FAILURE(play(scene_play::playFirst(scene_play::hoofPlay(), static_cast<std::size_t>(which - 1))));
        ASSERT_TRUE(waitForTool(which));
    }

    // ---- the dirt texture ----------------------------------------------------------------------
    engine::Image dirt() const { return zoom()->dirtTexture()->readPixels(); }
    // Alpha of the texture under a layer point (the texture covers the window one unit a pixel).
    static int alphaAt(const engine::Image& image, Vec2 p) {
        const int x = static_cast<int>(p.x), yFromTop = image.height - 1 - static_cast<int>(p.y);
        if (x < 0 || x >= image.width || yFromTop < 0 || yFromTop >= image.height) return -1;
        return image.rgba[(static_cast<size_t>(yFromTop) * image.width + x) * 4 + 3];
    }
    // Points on the hooves where the texture holds dirt now, on a grid.
    static std::vector<Vec2> dirtyPoints(const engine::Image& image, Rect area, float spacing = 8.f) {
        std::vector<Vec2> points;
        for (float y = area.minY(); y <= area.maxY(); y += spacing)
            for (float x = area.minX(); x <= area.maxX(); x += spacing)
                if (alphaAt(image, {x, y}) > 200) points.push_back({x, y});
        return points;
    }

private:
    engine::Scene* covered_ = nullptr;
    double coveredContinuedAt_ = -1.0;
};

}  // namespace game_test
