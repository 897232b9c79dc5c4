// The salon's hair steps and the finish: 6 shampoo, 7 water jug (rinses the hair, the mask and
// the cucumber slices, in any order), 8 hair towel, 9 comb; then the next button grows.
#include <string>

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "game/activities/prince/prince_salon.h"
#include "game/kit/kit.h"

namespace game {

using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace {

// How the hair bubbles count the shampoo's and the jug's strokes, in ProgressRule's order:
//   the shampoo lathers a hair bubble by 3 a stroke (complete above 249); the fifth complete
//     bubble (the count starting at 1) finishes the lather;
//   the jug rinses a bubble by 2 a stroke (rinsed below 16); six rinsed bubbles rinse the hair.
//                             step  from   to  becomes  tag   z  finish  slots           slot step  log
constexpr ProgressRule kLather{   3,  250, 254,     255,  -1, -1,      5, "Hair_Bubble_",    0.01f, "Bubble_Count"};
constexpr ProgressRule kRinse{   -2,    0,  15,       0,  -1, -1,      5, "Hair_Bubble_",  -0.004f};

const std::string kShaggyHair = "Hair_1";
const std::string kStrandHair = "Hair_2";

constexpr int kSliceWashedOff = 5;
constexpr int kMaskRinsed = 10;
constexpr int kHairDried = 5;
constexpr int kHairCombed = 10;

}  // namespace

// ---- step 6: shampoo -------------------------------------------------------------------------

void Prince_Salon::moveShampoo() {
    const Vec2 p = Touch_Location;
    Shampoo_Tool->setPosition(p);
    Jug_Water_Dumy->setPosition(p.x - 80.f, p.y - 100.f);  // the lather
    Brush_Dumy->setPosition(p.x - 120.f, p.y - 40.f);
    const Rect lather = Jug_Water_Dumy->boundingBox();
    const bool onHair = lather.intersectsRect(Dumy_Hair->boundingBox());
    if (onHair) stopHandHint(Hand_Hint);
    loopSoundWhile(onHair, Loop_Sound_Id, "applying_mask.mp3");

    if (Shampoo_Tool->opacity() != kToolReady) return;
    ProgressAreas(Shampu_Balla, kHairBubbleCount, kLather, Prince_Anim).work(lather, Shampu_Count, [this] {
        Shampoo_Tool->setOpacity(kToolFinished);
        sparkle({450.f, 400.f});
        idelAfter(4.66f);
    });
}

void Prince_Salon::releaseShampoo() {
    Shampoo_Tool->setTexture("phase1toolshampoo.png");
    const float t = releaseTool(Shampoo_Tool);
    // Only a finished lather hands over to the jug; the bottle leaves from its home's height.
    if (Shampoo_Tool->opacity() == kToolFinished) handOver(6, Home_Position.y, t);
}

// ---- step 7: water jug -----------------------------------------------------------------------

void Prince_Salon::rinseCompletionTest() {
    if (!IsWater1 || !IsWater2 || !IsWater3 || Jug_Tool->opacity() != kToolReady) return;
    Jug_Tool->setOpacity(kToolFinished);
    sparkle({450.f, 450.f});
}

void Prince_Salon::rinseCucumber(Sprite* eye) {
    stopHandHint(Hand_Hint);
    mHelper::hideSlot(Prince_Anim, sliceSlot(eye));
    eye->setTag(kSliceWashedOff);
    if (Dumy_Eye1->tag() == kSliceWashedOff && Dumy_Eye2->tag() == kSliceWashedOff) IsWater3 = true;
    engine::logDebug("%s IsWater1 =%d IsWater2 = %d IsWater3 = %d", eye == Dumy_Eye1 ? "Temp_cuc1" : "Temp_cuc2",
                     IsWater1, IsWater2, IsWater3);
    // The slice falls off the bottom of the screen and stays there.
    Sprite* falling = addDesignSprite(this, "phase1cucumberuse.png", "Falling_Slice", eye->position(), 5);
    falling->runAction(act::moveTo(0.6f, {eye->position().x, -300.f}));
    engine::logDebug("Dumy_Eye1 done Cucumber_Put%dFase_Mask->getTag() %d %d", Cucumber_Put, Fase_Mask->tag(), eye->tag());
    rinseCompletionTest();
}

void Prince_Salon::rinseMask() {
    stopHandHint(Hand_Hint);
    const float alpha = mHelper::GetItemOpacity(Prince_Anim, kMaskSlot);
    if (Fase_Mask->tag() == kMaskRinsed) return;
    if (alpha >= 0.f) mHelper::SetOpacityItem(Prince_Anim, kMaskSlot, alpha - 0.004f);
    if (alpha > 0.f) return;
    Fase_Mask->setTag(kMaskRinsed);
    IsWater2 = true;
    engine::logDebug("Fase_Mask IsWater1 =%d IsWater2 = %d IsWater3 = %d", IsWater1, IsWater2, IsWater3);
    rinseCompletionTest();
}

void Prince_Salon::rinseHair() {
    const bool worked = ProgressAreas(Shampu_Balla, kHairBubbleCount, kRinse, Prince_Anim)
                            .work(Jug_Water_Dumy->boundingBox(), Shampu_Count, [this] {
                                // Six rinsed bubbles: the count is parked at 10, the emptied
                                // bubbles are done with.
                                IsWater1 = true;
                                engine::logDebug("Shampu_Balla IsWater1 =%d IsWater2 = %d IsWater3 = %d", IsWater1,
                                                 IsWater2, IsWater3);
                                engine::logDebug("Shampu done");
                                rinseCompletionTest();
                                Shampu_Count = 10;
                            });
    if (worked) stopHandHint(Hand_Hint);
}

void Prince_Salon::moveJug() {
    const Vec2 p = Touch_Location;
    Jug_Tool->setPosition(p.x, p.y + 100.f);  // held above the finger
    Brush_Dumy->setPosition(p.x - 100.f, p.y - 30.f);
    Jug_Water_Dumy->setPosition(p.x - 80.f, p.y - 30.f);
    const Rect stream = Brush_Dumy->boundingBox();

    if (Sprite* eye = eyeUnder(stream, kSliceWashedOff)) rinseCucumber(eye);
    if (stream.intersectsRect(Fase_Mask->boundingBox())) rinseMask();
    rinseHair();
}

void Prince_Salon::releaseJug() {
    Jug_Water->setVisible(false);
    Jug_Tool->setTexture("phase1tooljug.png");
    letGoSelectedTool();
    Idel();
}

// ---- steps 8 and 9: hair towel and comb ------------------------------------------------------

bool Prince_Salon::workHair(Sprite* tool, const char* sound, const std::string& slot, int doneTag) {
    tool->setPosition(Touch_Location);
    const bool onHair = Dumy_Hair->boundingBox().intersectsRect(tool->boundingBox());
    if (onHair) stopHandHint(Hand_Hint);
    loopSoundWhile(onHair, Loop_Sound_Id, sound);
    if (!onHair || Dumy_Hair->tag() == doneTag) return false;
    const float alpha = mHelper::GetItemOpacity(Prince_Anim, slot);
    if (alpha >= 0.f) mHelper::SetOpacityItem(Prince_Anim, slot, alpha - 0.004f);
    // The step ends on the move after the alpha has dropped to 0 or below.
    if (alpha > 0.f) return false;
    tool->setOpacity(kToolFinished);
    mHelper::hideSlot(Prince_Anim, slot);
    Dumy_Hair->setTag(doneTag);
    sparkle(Dumy_Hair->position());
    return true;
}

void Prince_Salon::moveHairTowel() { workHair(Towel_Tool2, "towel.mp3", kShaggyHair, kHairDried); }

void Prince_Salon::moveComb() {
    if (!workHair(Comb_Tool, "Velmo_comb.mp3", kStrandHair, kHairCombed)) return;
    happyTurn();
    // The first beat opens the button from zero width: from then on it is seen and can be tapped.
    pulseNextButton(Next_Button, 0.1f);
}

}  // namespace game
