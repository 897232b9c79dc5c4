// The wedding preparations under the game fixture, with the moves a child makes in each stage:
// the decorations onto their outlines, the match head to the wicks, each rose onto its target,
// the ring onto the hands, and the next button between them.
//
// Points are given in the space of the layer the item lives in (the scene layer for the hall
// and the next button, the candle, rose and ring layers for theirs) and turned into screen
// design points through that layer, so the same moves also drive the squeezed wide layout.
#pragma once

#include <string>

#include "engine/render/sprite.h"
#include "game/activities/wedding/phase4.h"
#include "skeleton/skeleton_animation.h"
#include "tests/game/game_fixture.h"

namespace game_test {

using engine::Vec2;

class Phase4Test : public GameTest {
protected:
    static constexpr Vec2 kShadow1{861.43f, 617.62f};
    static constexpr Vec2 kShadow2{166.07f, 617.12f};
    static constexpr Vec2 kWick1{366.74f, 454.38f};
    static constexpr Vec2 kWick2{658.76f, 447.4f};
    // The match head is this far from the finger holding the matches.
    static constexpr Vec2 kMatchHead{-230.f, 90.f};
    static constexpr Vec2 kRingSpot{405.19f, 398.32f};

    void launchPhase4(int totalRose = 2, float width = 1024, float height = 768, uint32_t seed = 7) {
        Total_Rose = totalRose;
        launch("Phase4", width, height, seed);
        ASSERT_NE(layer<game::Phase4>(), nullptr);
    }

    game::Phase4* scene() const { return layer<game::Phase4>(); }
    engine::Sprite* sprite(const std::string& name) const { return need<engine::Sprite>(name); }
    int member(const std::string& name) const {
        if (!scene()) {
            ADD_FAILURE() << "the wedding scene is not running";
            return -1;
        }
        return scene()->members()[name].get<int>();
    }
    int stage() const { return member("Stage_Step"); }
    skeleton::SkeletonAnimation* roses() const { return need<skeleton::SkeletonAnimation>("Rose_Anim"); }

    // ---- touches in a layer's space ----------------------------------------------------------
    Vec2 onScreen(const std::string& layerName, Vec2 p) const {
        engine::Node* in = layerName.empty() ? static_cast<engine::Node*>(scene()) : need<engine::Node>(layerName);
        return in->convertToWorldSpace(p);
    }
    void down(const std::string& in, Vec2 p) { h().touchDown(onScreen(in, p)); }
    void move(const std::string& in, Vec2 p) { h().touchMove(onScreen(in, p)); }
    void up(const std::string& in, Vec2 p) { h().touchUp(onScreen(in, p)); }
    // Down at `from`, moves in `steps` even steps to `to`, up there.
    void drag(const std::string& in, Vec2 from, Vec2 to, int steps = 8) {
        down(in, from);
        for (int i = 1; i <= steps; ++i) move(in, from + (to - from) * (static_cast<float>(i) / steps));
        up(in, to);
    }

    // ---- the next button ---------------------------------------------------------------------
    bool nextInvites() const { return sprite("Next_Button")->scaleX() > 0.5f; }
    void tapNext() { h().tap(onScreen("", sprite("Next_Button")->position())); }
    // Waits until the button has grown, then taps it and lets the stage change play out (the
    // scene driver's tap).
    void waitAndTapNext(double settle = 1.6) {
        play([settle](harness::Harness& h, std::string& error) { return scene_play::tapNext(h, settle, error); });
    }

    // ---- the stages --------------------------------------------------------------------------
    void placeDecoration(int which) {
        const std::string name = "Decoration_" + std::to_string(which);
        ASSERT_TRUE(waitUntil([&] { return sprite(name)->numberOfRunningActions() <= 1; }, 2.0));
        drag("", sprite(name)->position(), which == 1 ? kShadow1 : kShadow2);
        ASSERT_EQ(sprite(name)->tag(), 1) << name << " did not snap";
    }
    // The stages as the scene driver plays them: both decorations onto their outlines; the
    // matches to both wicks and let go; every rose taking part onto its target.
    void finishHall() { play(scene_play::decorateTheHall); }
    // The finger point that holds the match head on `wick`.
    static Vec2 fingerForWick(Vec2 wick) { return wick - kMatchHead; }
    void finishCandles() { play(scene_play::lightTheCandles); }
    // Drops rose `i` on its own target.
    void placeRose(int i) {
        const std::string rose = "Rose_Flower_" + std::to_string(i);
        ASSERT_TRUE(waitUntil([&] { return sprite(rose)->numberOfRunningActions() <= 1; }, 2.0));
        const Vec2 from = sprite(rose)->position();
        const Vec2 to = sprite("Rose_Target_" + std::to_string(i))->position();
        drag("Rose_Layer", from, to);
        ASSERT_EQ(sprite(rose)->scaleX(), 0.f) << rose << " was not placed";
    }
    void finishRoses() { play(scene_play::placeTheRoses); }
    void finishRing() {
        drag("Ring_Layer", sprite("Ring_Tool")->position(), kRingSpot);
        ASSERT_EQ(sprite("Ring_Tool")->tag(), 1);
    }
    // Plays the stages up to (not including) `stageStep`, tapping next after each.
    void playTo(int stageStep) {
        if (stageStep >= 1) {
            ASSERT_NO_FATAL_FAILURE(finishHall());
            ASSERT_NO_FATAL_FAILURE(waitAndTapNext());
        }
        if (stageStep >= 2) {
            ASSERT_NO_FATAL_FAILURE(finishCandles());
            ASSERT_NO_FATAL_FAILURE(waitAndTapNext());
        }
        if (stageStep >= 3) {
            ASSERT_NO_FATAL_FAILURE(finishRoses());
            ASSERT_NO_FATAL_FAILURE(waitAndTapNext(1.8));
        }
        ASSERT_EQ(stage(), stageStep);
    }
};

}  // namespace game_test
