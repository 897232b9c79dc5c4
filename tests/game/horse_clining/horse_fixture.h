// The horse wash under the game fixture, with the moves a child makes: leaves dragged to the
// bin, each tool taken and worked over the horse until its step is done, and let go.
#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/activities/horse/horse_clining.h"
#include "skeleton/skeleton_animation.h"
#include "tests/game/game_fixture.h"

namespace game_test {

class HorseTest : public GameTest {
protected:
    static constexpr int kLeaves = game::Horse_Clining::kLeafCount;
    static constexpr int kSoaps = game::Horse_Clining::kSoapCount;

    // A small 4:3 window by default: the game sees its 1024 x 768 design space all the same,
    // and the thousands of frames a wash takes draw a sixteenth of the pixels. (The pixel
    // tests then sample a quarter-point grid, which the points used here are far from.)
    void launchWash(uint32_t seed = 7, float width = 256, float height = 192) {
        launch("Horse_Clining", width, height, seed);
    }

    engine::Sprite* sprite(const std::string& name) const { return need<engine::Sprite>(name); }
    skeleton::SkeletonAnimation* horse() const { return need<skeleton::SkeletonAnimation>("Horse_Anim"); }
    float slot(const std::string& name) const { return horse()->slotAlpha(name); }
    static std::string leaf(int k) { return "Leaf_Dirt_" + std::to_string(k); }
    static std::string soap(int k) { return "Dumy_Soap_" + std::to_string(k); }
    static std::string soapSlot(int k) { return std::to_string(k) + "_bubble"; }
    // The layout the visit drew: 1 when the "L_k" slots show, 2 when the "L_1_k" ones do.
    int leafSet() const { return slot("L_1") > 0.5f ? 1 : slot("L_1_1") > 0.5f ? 2 : 0; }
    std::string leafSlot(int k) const { return (leafSet() == 1 ? "L_" : "L_1_") + std::to_string(k); }
    std::string textureOf(const std::string& name) const {
        engine::Sprite* s = sprite(name);
        return s && s->texture() ? s->texture()->fileName() : "";
    }
    engine::Vec2 binHint() const { return need<engine::Node>("Bin_Hint")->position(); }
    // The running scene's `members` section of the state dump.
    nlohmann::json members() { return h().dump()["members"]; }
    // The horse's animation on a track ("" when empty).
    std::string track(int t) const { return horse()->currentAnimation(t); }

    // Captured log lines that start with `prefix`.
    static int logCount(const std::string& prefix) {
        int n = 0;
        for (const auto& line : engine::Log::captured())
            if (line.text.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    // Where a point of the wash's layer is on the screen (the squeeze moves it on wide
    // screens). The helpers below take layer points and touch there.
    engine::Vec2 onScreen(engine::Vec2 layerPoint) const {
        auto* wash = layer<game::Horse_Clining>();
        return wash ? wash->convertToWorldSpace(layerPoint) : layerPoint;
    }
    void down(engine::Vec2 layerPoint) { h().touchDown(onScreen(layerPoint)); }
    void move(engine::Vec2 layerPoint) { h().touchMove(onScreen(layerPoint)); }
    void up(engine::Vec2 layerPoint) { h().touchUp(onScreen(layerPoint)); }
    void tapAt(engine::Vec2 layerPoint) { h().tap(onScreen(layerPoint)); }
    // Touches down on a node (the centre of its box).
    void downOn(const std::string& name) { h().touchDown(centerOf(name)); }

    // Drags leaf k from where it sticks into the bin (or to `to`) and lets go.
    void dragLeaf(int k) { dragLeafTo(k, binHint()); }
    void dragLeafTo(int k, engine::Vec2 to) {
        const engine::Vec2 from = sprite(leaf(k))->position();
        down(from);
        move({(from.x + to.x) / 2, (from.y + to.y) / 2});
        move(to);
        up(to);
    }
    // Every leaf into the bin as the scene driver plays it, then waits for the brush to arrive
    // and pulse.
    void clearLeaves() {
        ASSERT_NO_FATAL_FAILURE(play(scene_play::washPlay()[0]));
        waitForTool("Brush_Tool", 900.86f);
    }

    // Moves the held finger to and fro around `point`, one frame per move.
    void rub(engine::Vec2 point, int moves = 1) {
        for (int i = 0; i < moves; ++i) move({point.x + ((++rubs_ % 2) ? 1.f : -1.f), point.y});
    }

    // A point on the horse's back where every pixel test hits (4:3 screen).
    static constexpr engine::Vec2 kOnBody{380.f, 420.f};
    // A point beside the horse: no pixel test hits there.
    static constexpr engine::Vec2 kBesideHorse{850.f, 650.f};

    // Brush taken and rubbed on the body until the mud is gone (finger still down).
    void scrubUntilDone() {
        downOn("Brush_Tool");
        for (int guard = 0; guard < 400 && sprite("Brush_Tool")->opacity() != 254; ++guard) rub(kOnBody);
        ASSERT_EQ(sprite("Brush_Tool")->opacity(), 254) << "the scrubbing never finished";
    }
    // Waits until `tool` has slid in to x `x` and pulses.
    // (`x` without the wide screens' edge offset.)
    void waitForTool(const std::string& tool, float x) {
        ASSERT_TRUE(waitUntil([&] { return std::abs(sprite(tool)->position().x - (iphonPos + x)) < 0.01f &&
                                           sprite(tool)->numberOfRunningActions() == 1; }, 4.0))
            << tool << " never slid in";
    }
    // The brush's work as the scene driver plays it, then the wait for the sponge.
    void scrubAndRelease() {
        ASSERT_NO_FATAL_FAILURE(play(scene_play::washPlay()[1]));
        waitForTool("Sponge_Tool", 900.86f);
    }

    // With the sponge held: rubs over the bubble areas in turn until the soaping is done.
    void soapUntilDone() {
        downOn("Sponge_Tool");
        for (int k = 1; k <= kSoaps && sprite("Sponge_Tool")->opacity() != 254; ++k) {
            const engine::Vec2 at = sprite(soap(k))->position();
            for (int guard = 0; guard < 60 && sprite(soap(k))->opacity() != 255; ++guard) rub(at);
        }
        ASSERT_EQ(sprite("Sponge_Tool")->opacity(), 254) << "the soaping never finished";
    }
    // The sponge's work as the scene driver plays it, then the wait for the jug.
    void soapAndRelease() {
        ASSERT_NO_FATAL_FAILURE(play(scene_play::washPlay()[2]));
        waitForTool("Jug_Tool", 850.f);
    }

    // The finger point that puts the jug's water area over `target`.
    static engine::Vec2 jugFingerFor(engine::Vec2 target) { return {target.x + 80.f, target.y + 170.f}; }
    // With the jug held: pours over the bubbles in turn until the rinse is done.
    void rinseUntilDone() {
        downOn("Jug_Tool");
        for (int k = 1; k <= kSoaps && sprite("Jug_Tool")->opacity() != 254; ++k) {
            const engine::Vec2 at = jugFingerFor(sprite(soap(k))->position());
            for (int guard = 0; guard < 130 && sprite(soap(k))->opacity() != 0 && sprite("Jug_Tool")->opacity() != 254; ++guard)
                rub(at);
        }
        ASSERT_EQ(sprite("Jug_Tool")->opacity(), 254) << "the rinse never finished";
    }

    // With the comb held: combs the mane, then the tail, until both are clean.
    void combUntilDone() {
        downOn("Comb_Tool");
        for (const char* area : {"Mane_Dirt_Area", "Tail_Dirt_Area"}) {
            const engine::Vec2 at = sprite(area)->position();
            for (int guard = 0; guard < 300 && sprite(area)->opacity() != 0; ++guard) rub(at);
        }
        ASSERT_EQ(sprite("Comb_Tool")->opacity(), 254) << "the combing never finished";
    }

    // The whole wash up to the comb, as the scene driver plays it: the leaves, the brush, the
    // sponge and the jug done, the comb slid in and ready.
    void washUpToComb() { ASSERT_NO_FATAL_FAILURE(play(scene_play::playFirst(scene_play::washPlay(), 4))); }

private:
    int rubs_ = 0;
};

}  // namespace game_test
