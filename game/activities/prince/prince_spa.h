// The prince's bath, in two phases on one stage.
//
// Bees: three bees buzz around the standing prince; a tap swats one (it falls apart and a new
// one comes back a little later), and the pulsing next button ends the phase.
// Bath: the prince sits in the tub; the sponge slides in and foams eleven bubble patches (done
// at the ninth finished one, the count starting at 1), then leaves while the jug slides in and
// rinses them (ten rinsed patches). The next button then leads to the leg hair removal.
//
// Tools carry their state in their opacity (kToolReady, kToolFinished).
#pragma once

#include "engine/render/particle_system.h"
#include "engine/scene/node_ref.h"
#include "game/kit/scene_frame.h"

namespace engine {
class Sprite;
}
namespace skeleton {
class SkeletonAnimation;
}

namespace game {

class Prince_Spa : public GameScene<Prince_Spa, ActivityFrame> {
public:
    static constexpr const char* kClassName = "Prince_Spa";
    static constexpr int kBubbleCount = 11;

    // Restart the idle loops of the standing prince and of the prince in the tub.
    void Idel();
    void Bath_Idel();
    // Starts the hand hint's sweep over the tub.
    void Hand_Indicaion();
    // Replace a swatted bee by a new one.
    void AddBee1();
    void AddBee2();
    void AddBee3();

    // The activity's members, Bath_Started and Bubble_Count.
    nlohmann::json members() const override;

protected:
    void updateGlobals() override;
    void buildStage() override;
    void applyWideScreenLayout() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    skeleton::SkeletonAnimation* makeBee(int which);
    void flyBee(int which, skeleton::SkeletonAnimation* bee);
    bool swatBees();
    void swat(int which, skeleton::SkeletonAnimation* bee);
    skeleton::SkeletonAnimation*& bee(int which);
    // A new bee `which` in place of the swatted one, with the buzz back on.
    void returnBee(int which);
    void startBath();
    void foam();
    void pour();
    void rinse();
    void releaseJug();
    bool rinseDone() const;
    void leave();

    int Bath_Started = 0;
    engine::Layer* Prince_Layer = nullptr;
    engine::Sprite* Background = nullptr;
    engine::Sprite* Jug_Tool = nullptr;
    engine::Sprite* Jug_Water = nullptr;
    engine::Sprite* Jug_Water_Dumy = nullptr;
    skeleton::SkeletonAnimation* Prince_Anim = nullptr;
    skeleton::SkeletonAnimation* Bee_1 = nullptr;
    skeleton::SkeletonAnimation* Bee_2 = nullptr;
    skeleton::SkeletonAnimation* Bee_3 = nullptr;
    skeleton::SkeletonAnimation* Bath_Anim = nullptr;
    engine::Sprite* Dumy_Bubbles[kBubbleCount + 1] = {};  // entries 1 to 11
    engine::Sprite* Sponge_Tool = nullptr;
    engine::NodeRef<engine::ParticleSystem> Bubble_Particle;
    int Bubble_Count = 0;
};

}  // namespace game
