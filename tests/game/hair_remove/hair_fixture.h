// The leg close-up under the game fixture, with the moves a child makes: picking the brush at the
// jar and painting the legs, waiting for the razor and shaving them.
//
// Points here are in the scene layer's own space (the space the scene tests in); they are turned
// into screen design points through the layer, so the same code also drives the squeezed
// wide-screen layout.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite.h"
#include "game/activities/prince/hair_remove.h"
#include "tests/game/game_fixture.h"

namespace game_test {

using engine::Rect;
using engine::Vec2;

class HairTest : public GameTest {
protected:
    static constexpr int kDabs = game::Hair_Remove::kDabCount;
    // Where each tool's working area sits relative to the finger.
    static constexpr Vec2 kBrushReach{-90.f, -50.f};
    static constexpr Vec2 kRazorReach{-130.f, 70.f};
    // Where the razor parks once it has slid in (on a 4:3 screen).
    static constexpr Vec2 kRazorHome{950.86f, 215.95f};

    void launchHair(float width = 1024, float height = 768) {
        launch("Hair_Remove", width, height);
        ASSERT_NE(layer<game::Hair_Remove>(), nullptr);
    }

    static std::string dabName(int i) { return "Hair_Form_" + std::to_string(i); }
    engine::Sprite* dab(int i) const { return sprite(dabName(i)); }

    // ---- touches in layer space ------------------------------------------------------------
    Vec2 onScreen(Vec2 layerPoint) const { return layer<game::Hair_Remove>()->convertToWorldSpace(layerPoint); }
    void down(Vec2 p) { h().touchDown(onScreen(p)); }
    void move(Vec2 p) { h().touchMove(onScreen(p)); }
    void up(Vec2 p) { h().touchUp(onScreen(p)); }
    void tap(Vec2 p) { h().tap(onScreen(p)); }

    // The finger point that puts the brush's (razor's) working area centred on `area`.
    static Vec2 brushFingerFor(Vec2 area) { return area - kBrushReach; }
    static Vec2 razorFingerFor(Vec2 area) { return area - kRazorReach; }

    // The working area's rectangle when centred on `centre` (the size of "brush.png" as placed).
    Rect workAreaAt(Vec2 centre) const {
        Rect box = sprite("Brush_Dumy")->boundingBox();
        return Rect(centre.x - box.size.width / 2, centre.y - box.size.height / 2, box.size.width, box.size.height);
    }

    // ---- observations ------------------------------------------------------------------------
    int dabsTagged(int tag) const {
        int n = 0;
        for (int i = 1; i <= kDabs; ++i)
            if (dab(i)->tag() == tag) ++n;
        return n;
    }
    bool everyDabIs(int opacity, int tag) const {
        for (int i = 1; i <= kDabs; ++i)
            if (dab(i)->opacity() != opacity || dab(i)->tag() != tag) return false;
        return true;
    }
    bool creamingComplete() const { return sprite("Cream_Brush")->opacity() == 254; }
    bool shavingComplete() const { return sprite("Razor_Tool")->opacity() == 254 && dabsTagged(2) == kDabs; }

    // ---- sweeps ------------------------------------------------------------------------------
    // Working-area centres that together cover every dab: one per 80 x 80 cell holding a dab
    // (a working area centred on a cell overlaps every dab whose centre lies in it), lowest row
    // first, so that a sweep ends on the top of the near leg.
    std::vector<Vec2> sweepCentres() const {
        std::map<std::pair<int, int>, bool> cells;
        for (int i = 1; i <= kDabs; ++i) {
            Vec2 p = dab(i)->position();
            cells[{static_cast<int>(std::floor((p.y - 190.f) / 80.f)), static_cast<int>(std::floor((p.x - 180.f) / 80.f))}] = true;
        }
        std::vector<Vec2> centres;
        for (const auto& [cell, unused] : cells)
            centres.push_back({180.f + 80.f * cell.second + 40.f, 190.f + 80.f * cell.first + 40.f});
        return centres;
    }

    // The `n` right-most dabs.
    std::set<int> rightMostDabs(int n) const {
        std::vector<int> order;
        for (int i = 1; i <= kDabs; ++i) order.push_back(i);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return dab(a)->position().x > dab(b)->position().x; });
        return std::set<int>(order.begin(), order.begin() + n);
    }

    // For every dab outside `avoid`, a working-area centre that overlaps it but no dab in `avoid`.
    std::vector<Vec2> placementsAvoiding(const std::set<int>& avoid) const {
        std::vector<Vec2> placements;
        for (int i = 1; i <= kDabs; ++i) {
            if (avoid.count(i)) continue;
            const Rect box = dab(i)->boundingBox();
            bool found = false;
            for (float dx = -40.f; dx <= 40.f && !found; dx += 4.f)
                for (float dy = -40.f; dy <= 40.f && !found; dy += 4.f) {
                    const Rect area = workAreaAt(dab(i)->position() + Vec2(dx, dy));
                    if (!area.intersectsRect(box)) continue;
                    bool clear = true;
                    for (int u : avoid) clear = clear && !area.intersectsRect(dab(u)->boundingBox());
                    if (clear) {
                        placements.push_back(dab(i)->position() + Vec2(dx, dy));
                        found = true;
                    }
                }
            EXPECT_TRUE(found) << "dab " << i << " cannot be reached apart from the avoided ones";
        }
        return placements;
    }

    // Sweeps the held tool over the legs, one move to each of `sweepCentres()` (the tool's
    // working area centred there) a round, until `complete()` holds, at most `rounds` times;
    // `beforeMove` sees the scene and the centre of each move first.
    void sweepUntil(const std::function<bool()>& complete, Vec2 (*fingerFor)(Vec2), int rounds,
                    const std::function<void(Vec2)>& beforeMove = [](Vec2) {}) {
        const std::vector<Vec2> centres = sweepCentres();
        workAreas({.areas = static_cast<int>(centres.size()),
                   .fingerFor = [&](int k) { return fingerFor(centres[k - 1]); },
                   .stroke = [&](Vec2 finger) { move(finger); },
                   .finished = complete,
                   .rounds = rounds,
                   .beforeStroke = [&](int k) { beforeMove(centres[k - 1]); }});
    }

    // Picks the brush at the jar and sweeps it over the legs until creaming completes; the
    // finger stays down at the last point.
    void pickBrushAndCream() {
        down(sprite("Cream_Jar")->position());
        sweepUntil([&] { return creamingComplete(); }, brushFingerFor, 6);
        ASSERT_TRUE(creamingComplete());
    }

    // Creams the legs dab by dab as the scene driver does, lets go and waits until the razor has
    // slid in and is ready.
    void creamAndWaitForRazor() { play(scene_play::legCreamDabByDab()); }

    // Takes the ready razor at its resting place (the finger stays down).
    void pickRazor() { down(sprite("Razor_Tool")->position()); }

    // With the razor held: sweeps it over the legs until the shaving completes; `beforeMove`
    // sees the scene and the working-area centre of each move first. The finger stays down.
    void shaveUntilDone(const std::function<void(Vec2)>& beforeMove = [](Vec2) {}) {
        sweepUntil([&] { return shavingComplete(); }, razorFingerFor, 4, beforeMove);
        ASSERT_TRUE(shavingComplete());
    }
};

}  // namespace game_test
