// The wedding preparations, four stages on four layers of one scene; the next button moves on
// from each finished stage:
//   hall     two decorations bob in the middle of the hall; each is dragged onto its outline at
//            the top of the wall (it snaps within 40 units, else glides home);
//   candles  a close-up of two candles grows in; the match head, held to each wick (within 20
//            units), lights it;
//   roses    the arrangement slides in; the roses collected on the ride (2 to 7, from
//            Total_Rose) wait at the screen edges, each is dropped on its own spinning target
//            and joins the arrangement;
//   ring     two hands and the ring slide in; the ring is dropped on the marked spot.
// The fourth tap of the next button opens the princess scene.
//
// Placed items carry tag 1 (decorations, flames, ring); the matches get kToolFinished once both
// candles burn. The next button takes a tap only when the stage on screen is finished, so a
// quick second tap during its shrink never skips a stage.
#pragma once

#include "engine/render/particle_system.h"
#include "engine/scene/node_ref.h"
#include "game/kit/scene_frame.h"

namespace engine {
class Layer;
class Sprite;
}
namespace skeleton {
class SkeletonAnimation;
}

namespace game {

class Phase4 : public GameScene<Phase4, ActivityFrame> {
public:
    static constexpr const char* kClassName = "Phase4";
    static constexpr int kMaxRoses = 7;
    // Room of the rose arrays; entry 0 is never used.
    static constexpr int kRoseRoom = 130;
    // A decoration snaps into its outline closer than this; a match head lights a wick, and a
    // rose lands on its target, closer than kNearWick / kNearTarget.
    static constexpr float kSnapDistance = 40.f;
    static constexpr float kNearWick = 20.f;
    static constexpr float kNearTarget = 20.f;

    // How many roses take part for `totalRose` collected: 2 to 7.
    static int roseNumberFor(int totalRose);

    // Stage_Step, Selected_Rose, Rose_Number and Roses_Placed besides the activity's members.
    nlohmann::json members() const override;

protected:
    void updateGlobals() override;
    void buildStage() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    // Building, one stage each (phase4_*.cpp).
    void buildHall();
    void buildCandles();
    void buildRoses();
    void buildRing();

    // The next button: true when the touch tapped it (and it led on).
    bool tapNext();
    bool stageFinished() const;
    void openCandles();
    void slideRosesIn();
    void slideRingIn();

    // The picks test the window point `window`; the drags follow Touch_Window.
    // Hall.
    bool pickDecoration(engine::Vec2 window);
    void dragDecoration(int which);
    void releaseDecoration(int which);
    engine::Sprite* shadowOf(int which) const { return which == 1 ? Decoration_Shadow_1 : Decoration_Shadow_2; }
    // Candles.
    bool pickMatches(engine::Vec2 window);
    void dragMatches();
    bool lightWick(engine::Sprite* wick, engine::Sprite* flame, engine::ParticleSystem* hint, engine::Sprite* otherFlame);
    void releaseMatches();
    // Roses.
    bool pickRose(engine::Vec2 window);
    void dragRose();
    void releaseRose();
    void breathe(engine::Sprite* rose, bool afterDrop);
    // Ring.
    bool pickRing(engine::Vec2 window);
    void dragRing();
    void releaseRing();

    // The touch in the engine's drawing coordinates, before it enters the scene layer; the last
    // one is kept in Touch_Window.
    static engine::Vec2 windowPointOf(const engine::Touch* touch);
    engine::Vec2 Touch_Window;

    int Stage_Step = 0;
    engine::Sprite* Background = nullptr;
    engine::Sprite* Decoration_Shadow_1 = nullptr;
    engine::Sprite* Decoration_Shadow_2 = nullptr;
    engine::Layer* Candle_Layer = nullptr;
    engine::Sprite* Candle_Background = nullptr;
    engine::Sprite* Wick_Dumy_1 = nullptr;
    engine::Sprite* Wick_Dumy_2 = nullptr;
    engine::Sprite* Candle_1 = nullptr;
    engine::Sprite* Candle_2 = nullptr;
    engine::Sprite* Flame_1 = nullptr;
    engine::Sprite* Flame_2 = nullptr;
    engine::Sprite* Match_Head_Dumy = nullptr;
    engine::Sprite* Matches_Tool = nullptr;
    engine::Sprite* Decoration_1 = nullptr;
    engine::Sprite* Decoration_2 = nullptr;
    engine::NodeRef<engine::ParticleSystem> Candle_Hint_1;
    engine::NodeRef<engine::ParticleSystem> Candle_Hint_2;
    engine::Layer* Rose_Layer = nullptr;
    engine::Vec2 Rose_Start[kRoseRoom] = {};
    int Selected_Rose = 0;
    int Rose_Number = 0;
    engine::Sprite* Boy_Hand = nullptr;
    engine::Sprite* Girl_Hand = nullptr;
    engine::Sprite* Rose_Target[kRoseRoom] = {};
    engine::Sprite* Rose_Flower[kRoseRoom] = {};
    skeleton::SkeletonAnimation* Rose_Anim = nullptr;
    engine::Layer* Ring_Layer = nullptr;
    engine::Sprite* Ring_Background = nullptr;
    engine::Sprite* Ring_Tool = nullptr;
    engine::Sprite* Ring_Panel = nullptr;
    engine::NodeRef<engine::ParticleSystem> Ring_Drop_Hint;
    int Roses_Placed = 0;
};

}  // namespace game
