// The horse wash: a dirty horse between four tools waiting off screen on the right and a dustbin.
//
// The child works through five tasks in a fixed order:
//   1. leaves: 17 leaves stick to the horse (one of two layouts, drawn at random each visit);
//      each is dragged into the bin. Some are sensitive: pulling them makes the horse wince.
//   2. brush: scrubbing the body fades the mud;
//   3. sponge: rubbing the body raises 35 soap bubbles (done at the 24th, then all stand);
//   4. jug: pouring over the bubbles rinses them (27 rinsed finish it) and the last dirt;
//   5. comb: combing the mane and then the tail cleans them.
// Then the hoof close-up `Horse_Zoom` is pushed on top; when it is popped the horse dances and
// the next button leads on to the ride.
//
// Tools are picked by position alone (no readiness check); kToolFinished (254) marks a finished
// tool, which leaves on release while the next one slides in. Brush, sponge and jug work where they touch
// the horse's body picture, tested pixel by pixel (HitDetectHelper).
//
// The stage and the scene's own methods are in horse_clining.cpp, the five tasks (the touch
// handlers) in horse_clining_steps.cpp.
#pragma once

#include <string>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/scene/node_ref.h"
#include "game/kit/scene_frame.h"

namespace engine {
class Sprite;
}  // namespace engine
namespace skeleton {
class SkeletonAnimation;
}

namespace game {

class Horse_Clining : public GameScene<Horse_Clining, ActivityFrame> {
public:

    static constexpr const char* kClassName = "Horse_Clining";
    static constexpr int kLeafCount = 17;
    static constexpr int kSoapCount = 35;
    // Full bubbles that end the soaping (the count starts at 1) and rinsed ones that end the rinse.
    static constexpr int kSoapDone = 25;
    static constexpr int kRinseDone = 27;

    // The horse's idle loop; ends the pain reaction and hides the smile.
    void Idel();
    // The horse's short joy reaction, then idle.
    void Happy();
    // The celebration after the hoof close-up: the next button grows and pulses.
    void Dance();
    // The hoof sound.
    void PlaySound();
    // Pushes the hoof close-up and arms Dance, which runs once this scene is uncovered.
    void MoveToNext();
    // The hand gesture of Hint_Step: 1 a leaf to the bin, 2 scrubbing the body.
    void Hand_Indicion();

    // Leaf_Set, Leaf_Count, Bubble_Count, Scrub_Dirt_Alpha, Selected_Leaf, Hint_Step and
    // Pain_Playing, with the activity's own members.
    nlohmann::json members() const override;

protected:
    void updateGlobals() override;
    void buildStage() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    // ---- stage (horse_clining.cpp)
    void buildSoapAreas();
    void buildLeaves();
    void buildTools();
    std::string leafSlot(int k) const;
    bool sensitiveLeaf(int k) const;

    // ---- steps (horse_clining_steps.cpp)
    bool nextButtonTapped();
    void pour();
    void showCombHints(bool shown);
    void pickLeaf();
    void scrub();
    void soap();
    void rinse();
    void comb();
    bool combArea(engine::Sprite* area, engine::ParticleSystem* hint, const char* slot, engine::Sprite* other);
    void moveLeaf();
    void dropLeafInBin(engine::Sprite* leaf);
    void leavesDone();
    void releaseSponge();
    void releaseJug();
    void releaseComb();
    void releaseLeaf();
    // The pixel test of the body picture at `point` of this layer.
    bool bodyHitAt(engine::Vec2 point) const;

    // Members, in the order the scene's description gives them (Home_Position, Selected_Tool,
    // Loop_Sound_Id, Zoom_Target, Next_Button and Hand_Hint are the activity frame's).
    engine::Sprite* Background = nullptr;
    skeleton::SkeletonAnimation* Horse_Anim = nullptr;
    bool Pain_Playing = false;
    engine::NodeRef<engine::ParticleSystem> Bin_Hint;
    std::vector<std::string> Leaf_Images;
    engine::Sprite* Leaf_Dirt[150] = {};  // entries 1 to 17
    engine::Sprite* Dumy_Soap[180] = {};  // entries 1 to 35
    int Bubble_Count = 0;
    int Leaf_Set = 0;
    int Leaf_Count = 0;
    float Scrub_Dirt_Alpha = 0.f;
    int Selected_Leaf = 0;
    engine::Sprite* Jug_Water_Dumy = nullptr;
    engine::Sprite* Jug_Tool = nullptr;
    engine::Sprite* Jug_Water = nullptr;
    engine::Sprite* Brush_Tool = nullptr;
    engine::Sprite* Sponge_Tool = nullptr;
    engine::Sprite* Comb_Tool = nullptr;
    engine::Sprite* Mane_Dirt_Area = nullptr;
    engine::Sprite* Tail_Dirt_Area = nullptr;
    engine::Sprite* Body_Dirt_Area = nullptr;
    engine::NodeRef<engine::ParticleSystem> Mane_Hint;
    engine::NodeRef<engine::ParticleSystem> Tail_Hint;
    engine::Sprite* Horse_Shadow = nullptr;
    engine::Sprite* Dustbin_Back = nullptr;
    engine::Sprite* Dustbin_Front = nullptr;
    int Hint_Step = 0;
};

}  // namespace game
