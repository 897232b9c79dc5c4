// The salon's hair steps and the finish: 6 shampoo, 7 water jug (rinses the hair, the mask and
// the cucumber slices, in any order), 8 hair towel, 9 comb; then the next button grows.
#include <array>
#include <string>

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "game/activities/prince/prince_salon.h"
#include "game/app/globals.h"
#include "game/kit/actions.h"
#include "game/kit/design_space.h"
#include "game/kit/mhelper.h"

namespace game {

using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace {

// "Hair_Bubble_1" to "Hair_Bubble_7", made once so that a stroke builds no strings.
const std::string& bubbleSlot(int k) {
    static const std::array<std::string, Prince_Salon::kHairBubbleCount + 1> names = [] {
        std::array<std::string, Prince_Salon::kHairBubbleCount + 1> out;
        for (int i = 1; i <= Prince_Salon::kHairBubbleCount; ++i) out[i] = "Hair_Bubble_" + std::to_string(i);
        return out;
    }();
    return names[k];
}

const std::string kMaskSlot = "phase1mask";
const std::string kLeftSlice = "phase1cucumberuse";
const std::string kRightSlice = "phase1cucumberuse2";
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
    if (lather.intersectsRect(Dumy_Hair->boundingBox())) {
        stopHandHint();
        startLoopSound(Loop_Sound_Id, "applying_mask.mp3");
    } else {
        stopLoopSound(Loop_Sound_Id);
    }

    for (int k = 1; k <= kHairBubbleCount; ++k) {
        Sprite* bubble = Shampu_Balla[k];
        if (!lather.intersectsRect(bubble->boundingBox()) || bubble->opacity() == 255 || Shampoo_Tool->opacity() != 255)
            continue;
        bubble->setOpacity(static_cast<uint8_t>(bubble->opacity() + 3));
        mHelper::SetOpacityItem(Prince_Anim, bubbleSlot(k), mHelper::GetItemOpacity(Prince_Anim, bubbleSlot(k)) + 0.01f);
        if (bubble->opacity() > 249) {
            ++Shampu_Count;
            bubble->setOpacity(255);
            mHelper::showSlot(Prince_Anim, bubbleSlot(k));
            engine::logInfo("Bubble_Count %d", Shampu_Count);
        }
        if (Shampu_Count > 5) {
            Shampoo_Tool->setOpacity(254);
            sparkle({450.f, 400.f});
            idelAfter(4.66f);
            Shampu_Count = 0;
            for (int j = 1; j <= kHairBubbleCount; ++j) {
                Shampu_Balla[j]->setOpacity(255);
                mHelper::showSlot(Prince_Anim, bubbleSlot(j));
            }
        }
    }
}

void Prince_Salon::releaseShampoo() {
    Shampoo_Tool->setTexture("phase1toolshampoo.png");
    const float t = releaseTo(Shampoo_Tool, nullptr);
    // Only a finished lather hands over to the jug.
    if (Shampoo_Tool->opacity() == 254)
        handOver(Shampoo_Tool, iphonPos + 1340.86f, Home_Position.y, t, 7, Jug_Tool, 900.86f, false);
}

// ---- step 7: water jug -----------------------------------------------------------------------

void Prince_Salon::rinseCompletionTest() {
    if (!IsWater1 || !IsWater2 || !IsWater3 || Jug_Tool->opacity() != 255) return;
    Jug_Tool->setOpacity(254);
    sparkle({450.f, 450.f});
}

void Prince_Salon::rinseCucumber(Sprite* eye, Sprite* otherEye, const std::string& slot, const char* logName) {
    stopHandHint();
    mHelper::hideSlot(Prince_Anim, slot);
    eye->setTag(kSliceWashedOff);
    if (otherEye->tag() == kSliceWashedOff) IsWater3 = true;
    engine::logDebug("%s IsWater1 =%d IsWater2 = %d IsWater3 = %d", logName, IsWater1, IsWater2, IsWater3);
    // The slice falls off the bottom of the screen and stays there.
    Sprite* falling = addDesignSprite(this, "phase1cucumberuse.png", "Falling_Slice", eye->position(), 5);
    falling->runAction(act::moveTo(0.6f, {eye->position().x, -300.f}));
    engine::logDebug("Dumy_Eye1 done Cucumber_Put%dFase_Mask->getTag() %d %d", Cucumber_Put, Fase_Mask->tag(), eye->tag());
    rinseCompletionTest();
}

void Prince_Salon::rinseMask() {
    stopHandHint();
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
    const Rect water = Jug_Water_Dumy->boundingBox();
    for (int k = 1; k <= kHairBubbleCount; ++k) {
        Sprite* bubble = Shampu_Balla[k];
        if (!water.intersectsRect(bubble->boundingBox()) || bubble->opacity() == 0) continue;
        stopHandHint();
        bubble->setOpacity(static_cast<uint8_t>(bubble->opacity() - 2));
        mHelper::SetOpacityItem(Prince_Anim, bubbleSlot(k), mHelper::GetItemOpacity(Prince_Anim, bubbleSlot(k)) - 0.004f);
        if (bubble->opacity() < 16) {
            ++Shampu_Count;
            bubble->setOpacity(0);
            mHelper::hideSlot(Prince_Anim, bubbleSlot(k));
        }
        if (Shampu_Count > 5) {
            // Six rinsed bubbles: the count is parked at 10 and the emptied bubbles are done with.
            IsWater1 = true;
            engine::logDebug("Shampu_Balla IsWater1 =%d IsWater2 = %d IsWater3 = %d", IsWater1, IsWater2, IsWater3);
            engine::logDebug("Shampu done");
            rinseCompletionTest();
            Shampu_Count = 10;
            for (int j = 1; j <= kHairBubbleCount; ++j) {
                Shampu_Balla[j]->setOpacity(0);
                mHelper::hideSlot(Prince_Anim, bubbleSlot(j));
            }
        }
    }
}

void Prince_Salon::moveJug() {
    const Vec2 p = Touch_Location;
    Jug_Tool->setPosition(p.x, p.y + 100.f);  // held above the finger
    Brush_Dumy->setPosition(p.x - 100.f, p.y - 30.f);
    Jug_Water_Dumy->setPosition(p.x - 80.f, p.y - 30.f);
    const Rect stream = Brush_Dumy->boundingBox();

    if (stream.intersectsRect(Dumy_Eye1->boundingBox()) && Dumy_Eye1->tag() != kSliceWashedOff)
        rinseCucumber(Dumy_Eye1, Dumy_Eye2, kLeftSlice, "Temp_cuc1");
    else if (stream.intersectsRect(Dumy_Eye2->boundingBox()) && Dumy_Eye2->tag() != kSliceWashedOff)
        rinseCucumber(Dumy_Eye2, Dumy_Eye1, kRightSlice, "Temp_cuc2");
    if (stream.intersectsRect(Fase_Mask->boundingBox())) rinseMask();
    rinseHair();
}

void Prince_Salon::releaseJug() {
    Jug_Water->setVisible(false);
    Jug_Tool->setTexture("phase1tooljug.png");
    const float releasedY = Jug_Tool->position().y;
    const float t = releaseTo(Jug_Tool, nullptr);
    if (Jug_Tool->opacity() == 254)
        handOver(Jug_Tool, iphonPos + 1300.86f, releasedY, t, 8, Towel_Tool2, 950.86f, false);
    Idel();
}

// ---- steps 8 and 9: hair towel and comb ------------------------------------------------------

bool Prince_Salon::fadeHairSlot(Sprite* tool, const std::string& slot, int doneTag) {
    const bool onHair = Dumy_Hair->boundingBox().intersectsRect(tool->boundingBox());
    if (!onHair || Dumy_Hair->tag() == doneTag) return false;
    const float alpha = mHelper::GetItemOpacity(Prince_Anim, slot);
    if (alpha >= 0.f) mHelper::SetOpacityItem(Prince_Anim, slot, alpha - 0.004f);
    // The step ends on the move after the alpha has dropped to 0 or below.
    return alpha <= 0.f;
}

void Prince_Salon::moveHairTowel() {
    Towel_Tool2->setPosition(Touch_Location);
    if (Dumy_Hair->boundingBox().intersectsRect(Towel_Tool2->boundingBox())) {
        stopHandHint();
        startLoopSound(Loop_Sound_Id, "towel.mp3");
    } else {
        stopLoopSound(Loop_Sound_Id);
    }
    if (!fadeHairSlot(Towel_Tool2, kShaggyHair, kHairDried)) return;
    Towel_Tool2->setOpacity(254);
    mHelper::hideSlot(Prince_Anim, kShaggyHair);
    Dumy_Hair->setTag(kHairDried);
    sparkle(Dumy_Hair->position());
}

void Prince_Salon::releaseHairTowel() {
    const float releasedY = Towel_Tool2->position().y;
    const float t = releaseTo(Towel_Tool2, nullptr);
    // Only a dry head hands over to the comb.
    if (Towel_Tool2->opacity() == 254)
        handOver(Towel_Tool2, iphonPos + 1300.86f, releasedY, t, 9, Comb_Tool, 900.86f, false);
}

void Prince_Salon::moveComb() {
    Comb_Tool->setPosition(Touch_Location);
    if (Dumy_Hair->boundingBox().intersectsRect(Comb_Tool->boundingBox())) {
        stopHandHint();
        startLoopSound(Loop_Sound_Id, "Velmo_comb.mp3");
    } else {
        stopLoopSound(Loop_Sound_Id);
    }
    if (!fadeHairSlot(Comb_Tool, kStrandHair, kHairCombed)) return;
    Comb_Tool->setOpacity(254);
    mHelper::hideSlot(Prince_Anim, kStrandHair);
    Dumy_Hair->setTag(kHairCombed);
    sparkle(Dumy_Hair->position());
    happyTurn();
    growNextButton();
}

void Prince_Salon::releaseComb() {
    const float releasedY = Comb_Tool->position().y;
    const float t = releaseTo(Comb_Tool, nullptr);
    if (Comb_Tool->opacity() == 254) handOver(Comb_Tool, iphonPos + 1300.86f, releasedY, t, 0, nullptr, 0.f, false);
}

// The first scale-to opens the button from zero width: from then on it is seen and can be tapped.
void Prince_Salon::growNextButton() {
    Next_Button->runAction(act::seq({act::delay(0.1f),
                                     act::endless(act::seq({act::scaleTo(0.2f, 0.8f * designScaleX(), 0.8f * designScaleY()),
                                                            act::scaleTo(0.2f, designScaleX(), designScaleY())}))}));
}

}  // namespace game
