// The prince's salon: a face and hair treatment in nine steps, one tool per step, always in the
// same order. The child drags each tool over the standing prince:
//   1 the cream brush from the jar foams the lower face (20 foam patches, done at the 18th),
//   2 the razor shaves patches 5 to 20 (done at the 14th; the prince twitches now and then),
//   3 the face towel wipes the four patches left (1 to 4),
//   4 the mask brush from the bowl paints the face mask (250 strokes over the face),
//   5 the two cucumber slices from the plate go onto the eyes,
//   6 the shampoo lathers the hair (five more hair bubbles),
//   7 the water jug rinses, in any order, the hair, the mask and both slices,
//   8 the hair towel dries the hair,
//   9 the comb combs it; then the next button grows and leads to the horse wash.
// A finished tool leaves to the right when it is let go and the next one slides in and pulses.
//
// State lives on the nodes: a tool's opacity is kToolReady when it may be picked up, kToolFinished
// when its step is finished, kToolWaiting while its turn has not come. The invisible hit areas (foam patches, hair bubbles,
// face, eyes, hair) lie behind the background; the patch and bubble areas count their progress in
// their opacity, in step with the alpha of the prince's matching skeleton slot. Tags mark finished
// steps: the eyes 1 (slice on) and 5 (slice washed off), the face 10 (mask rinsed), the hair 5
// (dried) and 10 (combed); the razor's tag remembers the side of its last twitch.
//
// The scene's files read as its steps: prince_salon.cpp the stage and the touch framework,
// prince_salon_face.cpp steps 1 to 5, prince_salon_hair.cpp steps 6 to 9 and the finish.
#pragma once

#include <string>

#include "game/kit/scene_frame.h"

namespace engine {
class Sprite;
}
namespace skeleton {
class SkeletonAnimation;
}

namespace game {

struct ProgressRule;

class Prince_Salon : public GameScene<Prince_Salon, ActivityFrame> {
public:
    static constexpr const char* kClassName = "Prince_Salon";
    static constexpr int kFoamCount = 20;
    static constexpr int kHairBubbleCount = 7;
    // The face mask's slot, which the mask brush paints and the jug rinses, and the tag of an eye
    // with its slice on.
    static inline const std::string kMaskSlot = "phase1mask";
    static constexpr int kSliceOn = 1;

    // Starts the hand hint's path for Hint_Mode (1 face sweep, 2 mask, 3 the eyes still bare,
    // 4 hair sweep, 5 jug pours); 0 plays nothing.
    void Hand_Indicaion();
    // Restarts the prince's idle loop.
    void Idel();

    // The activity's members and the salon's counters and flags.
    nlohmann::json members() const override;

protected:
    void buildStage() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

private:
    // ---- stage (prince_salon.cpp) ------------------------------------------------------------
    void buildFaceAndHairAreas();
    void buildTools();
    // The tool line: what pulses, what slides in and flies off with it, where to, what makes
    // each tool ready and what taking it does, its work and its release.
    void buildToolLine();
    engine::Sprite* addTool(const char* file, const char* name, engine::Vec2 at, engine::Vec2 anchor, int z,
                            uint8_t opacity);

    // ---- the touch framework (prince_salon.cpp) ----------------------------------------------
    // What taking a tool also does (the rows' `pick`): the hand hint of `mode`; the brush (or
    // slice) in hand shown at its jar or bowl in place of the `picture` there.
    void hint(int mode);
    void takeFromHolder(engine::Sprite* inHand, engine::Sprite* holder, engine::Sprite* picture, int hintMode);
    void takeMaskBrush();
    void takeSlice();
    void takeShampoo();
    void takeJug();
    // The sparkle burst at `at`, z 5.
    void sparkle(engine::Vec2 at);
    // Happy, then Happy_EB on track 0, and the idle loop again 4.66 s later.
    void happyTurn();
    // Runs Idel once after `seconds` (replacing one that is pending); cancelPendingIdel drops it.
    void idelAfter(float seconds);
    void cancelPendingIdel();
    // The prince closes his eyes (mask, cucumber slices).
    void closeEyes();
    // The first eye (1, then 2) whose area `box` touches and whose tag is not `skipTag`, or
    // nullptr; the slot of the slice on `eye`.
    engine::Sprite* eyeUnder(const engine::Rect& box, int skipTag) const;
    const std::string& sliceSlot(const engine::Sprite* eye) const;

    // A face step is finished: the sparkle, the prince's happy turn, `tool` finished.
    void finishFaceStep(engine::Sprite* tool);

    // ---- steps 1 to 5 (prince_salon_face.cpp) ------------------------------------------------
    void moveCreamBrush();
    void moveRazor();
    void moveFaceTowel();
    void moveMaskBrush();
    void moveCucumberSlice();
    void releaseCucumberSlice();
    // Razor and face towel: over the face `sound` loops; the foam patches 1 to `patches` under
    // `wiper` wear away by `rule`, and with each stroke over a patch the stubble a little; `tool`
    // finishes with the foam.
    void wipeFoam(engine::Sprite* tool, const engine::Rect& wiper, const char* sound, int patches,
                  const ProgressRule& rule);
    void twitch(const char* animation, bool loop, int sideTag);

    // ---- steps 6 to 9 and the finish (prince_salon_hair.cpp) ---------------------------------
    void moveShampoo();
    void moveJug();
    void moveHairTowel();
    void moveComb();
    void releaseShampoo();
    void releaseJug();
    void rinseCucumber(engine::Sprite* eye);
    void rinseMask();
    void rinseHair();
    void rinseCompletionTest();
    // Towel and comb: `tool` follows the finger; over the hair `sound` loops and `slot` fades, and
    // on the move after it has faded out the step is finished (the hair tagged `doneTag`). True
    // on that move.
    bool workHair(engine::Sprite* tool, const char* sound, const std::string& slot, int doneTag);

    // Members, in the game's order (Selected_Tool, Home_Position, Next_Button, Loop_Sound_Id,
    // Hand_Hint and Zoom_Target are the activity frame's).
    engine::Sprite* Background = nullptr;
    skeleton::SkeletonAnimation* Prince_Anim = nullptr;
    engine::Sprite* Dumy_Foam[kFoamCount + 1] = {};  // entries 1 to 20
    engine::Sprite* Mask_Bowl = nullptr;
    engine::Sprite* Bowl_Brush = nullptr;
    engine::Sprite* Mask_Brush = nullptr;
    engine::Sprite* Fase_Mask = nullptr;
    engine::Sprite* Cream_Jar = nullptr;
    engine::Sprite* Jar_Brush = nullptr;
    engine::Sprite* Cream_Brush = nullptr;
    engine::Sprite* Brush_Dumy = nullptr;
    engine::Sprite* Razor_Tool = nullptr;
    engine::Sprite* Towel_Tool = nullptr;
    engine::Sprite* Cucumber_Slice = nullptr;
    engine::Sprite* Cucumber_Tool = nullptr;
    engine::Sprite* Dumy_Eye1 = nullptr;
    engine::Sprite* Dumy_Eye2 = nullptr;
    engine::Sprite* Cucumber_Thumb1 = nullptr;
    engine::Sprite* Cucumber_Thumb2 = nullptr;
    engine::Sprite* Jug_Water_Dumy = nullptr;
    engine::Sprite* Shampu_Balla[kHairBubbleCount + 1] = {};  // entries 1 to 7
    engine::Sprite* Jug_Tool = nullptr;
    engine::Sprite* Jug_Water = nullptr;
    engine::Sprite* Shampoo_Tool = nullptr;
    engine::Sprite* Towel_Tool2 = nullptr;
    bool IsWater1 = false;  // hair rinsed
    bool IsWater2 = false;  // face mask rinsed
    bool IsWater3 = false;  // both cucumber slices washed off
    engine::Sprite* Dumy_Hair = nullptr;
    engine::Sprite* Comb_Tool = nullptr;
    int Shampu_Count = 0;
    int Cucumber_Put = 0;
    int Bubble_Count = 0;
    int Hint_Mode = 0;
};

}  // namespace game
