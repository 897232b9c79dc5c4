// The horse ride. After a 2 s intro (the prince and the horse in front of the castle garden) the
// instructions come up over a black screen; closing them starts the run: the horse gallops on the
// spot while five landscape layers scroll left at their own speeds and 170 roses float towards
// it. A tap makes the horse jump, a second tap within a second a higher jump; every rose that
// touches the horse's body is collected and counted. After 44 s (the progress bar is full) the
// ride ends in a picture with turning rays and a big rose, and the next button leads to the
// wedding hall.
//
// State lives on the nodes:
//   Sky_Back's tag        5 while jumps are allowed (the run), 1 after the ride;
//   Sky_Back's actions    the jump state: a single jump gives it one 1 s wait, a high jump two
//                         more, and a new jump starts only while it runs fewer than two;
//   Progress_Frame's actions  the neigh's cool-down (1.45 s);
//   a rose's visibility   not yet collected;
//   the first strip's tag which strip of a pair was moved to the right end last.
//
// The stage is built and the run's actions are made once; every frame then only moves nodes and
// tests the 170 roses against the horse, without allocating.
#pragma once

#include "game/kit/scene_frame.h"

namespace engine {
class Label;
class Layer;
class ProgressBar;
class Sprite;
}
namespace skeleton {
class SkeletonAnimation;
}

namespace game {

class Horse_Riding : public GameScene<Horse_Riding, ActivityFrame> {
public:
    static constexpr const char* kClassName = "Horse_Riding";
    static constexpr int kRoseCount = 170;
    // Sky_Back's tag while the horse runs (jumps allowed), and after the ride.
    static constexpr int kJumpsAllowed = 5;
    static constexpr int kRideOver = 1;
    // The distance a scrolling layer moves in one pass: one strip's width.
    static constexpr float kStripWidth = 2048.f;

    // Starts the ride: the running sound and gallop, the scrolling passes, the progress bar, the
    // roses' flight and the per-frame collection.
    void StartRun();
    // Move the strip that has just left the screen to the right end of its pair.
    void SetSky();
    void SetRock();
    void SetTree();
    void SetBackground();
    // Resumes the running sound after a jump.
    void Play();
    // Ends the ride when the ground has made its last pass.
    void Idel();
    // The end picture and the next button.
    void Complet();

    // The per-frame rose collection: the first visible rose (lowest index) that touches the
    // horse's body is collected; at most one a frame.
    void update(float dt) override;

    // The activity's members, Rose_Count and Run_Sound_Id.
    nlohmann::json members() const override;

    // Leaving the ride, or dropping it unshown, ends the hooves' loop too: a run started by the
    // start timer while the ride fades out must not go on over the next scene.
    void cleanup() override;
    ~Horse_Riding() override;

protected:
    void updateGlobals() override;
    void buildStage() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    // Stage pieces, in building order.
    void buildLandscape();
    void layOutRoses();
    void buildDisplays();
    void buildCharacters();
    void buildInstructions();
    void startIntro();

    // Touch steps.
    bool closeInstructions();
    void jump();
    void runJump(float height);

    // The passes of one scrolling layer: `passes` moves of one strip width, each `seconds`
    // long and followed by `recycle`; then `then` when given.
    void scroll(engine::Node* layer, int passes, float seconds, void (Horse_Riding::*recycle)(),
                void (Horse_Riding::*then)() = nullptr);
    void collect(int index);

    engine::Sprite* Sky_Back = nullptr;
    engine::Layer* Sky_Layer = nullptr;
    engine::Layer* Rock_Layer = nullptr;
    engine::Layer* Back_Tree_Layer = nullptr;
    engine::Layer* Ground_Layer = nullptr;
    engine::Sprite* Sky_A = nullptr;
    engine::Sprite* Sky_B = nullptr;
    engine::Sprite* Rock_A = nullptr;
    engine::Sprite* Rock_B = nullptr;
    engine::Sprite* Back_Tree_A = nullptr;
    engine::Sprite* Back_Tree_B = nullptr;
    engine::Sprite* Tree_A = nullptr;
    engine::Sprite* Tree_B = nullptr;
    engine::Sprite* Grass_A = nullptr;
    engine::Sprite* Grass_B = nullptr;
    engine::Sprite* Rose[kRoseCount + 1] = {};  // entries 1 to 170
    engine::Sprite* Progress_Frame = nullptr;
    engine::ProgressBar* Progress_Bar = nullptr;
    engine::Sprite* Rose_Counter = nullptr;
    engine::Label* Score_Label = nullptr;
    engine::Sprite* Horse_Body = nullptr;
    skeleton::SkeletonAnimation* Horse_Anim = nullptr;
    skeleton::SkeletonAnimation* Prince_Anim = nullptr;
    skeleton::SkeletonAnimation* Figure_Anim = nullptr;
    engine::Sprite* Intro_Background = nullptr;
    engine::Sprite* Black_Cover = nullptr;
    engine::Layer* Hint_Layer = nullptr;
    engine::Sprite* Hint_Panel = nullptr;
    engine::Sprite* Hint_Close = nullptr;
    engine::Sprite* Big_Rose = nullptr;
    engine::Sprite* Ray = nullptr;
    unsigned Run_Sound_Id = 0;
    int32_t Rose_Count = 0;
};

}  // namespace game
