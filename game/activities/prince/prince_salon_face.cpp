// The salon's face steps: 1 shaving cream, 2 razor, 3 face towel, 4 face mask, 5 cucumber slices.
#include <array>
#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/sprite.h"
#include "game/activities/prince/prince_salon.h"
#include "game/app/globals.h"
#include "game/kit/actions.h"
#include "game/kit/design_space.h"
#include "game/kit/mhelper.h"
#include "skeleton/skeleton_animation.h"

namespace game {

using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace {

// "Foam_1" to "Foam_20", made once so that a stroke builds no strings.
const std::string& foamSlot(int k) {
    static const std::array<std::string, Prince_Salon::kFoamCount + 1> names = [] {
        std::array<std::string, Prince_Salon::kFoamCount + 1> out;
        for (int i = 1; i <= Prince_Salon::kFoamCount; ++i) out[i] = "Foam_" + std::to_string(i);
        return out;
    }();
    return names[k];
}

const std::string kStubble = "Beard_2";
const std::string kMaskSlot = "phase1mask";
const std::string kLeftSlice = "phase1cucumberuse";
const std::string kRightSlice = "phase1cucumberuse2";

// The tags the razor leaves: which shaving twitch played last.
constexpr int kTwitchedRight = 1;
constexpr int kTwitchedLeft = 2;

}  // namespace

// ---- step 1: shaving cream -------------------------------------------------------------------

void Prince_Salon::moveCreamBrush() {
    const Vec2 p = Touch_Location;
    Cream_Brush->setPosition(p);
    // The sound follows where the previous move left the working area.
    if (Brush_Dumy->boundingBox().intersectsRect(Fase_Mask->boundingBox())) {
        stopHandHint();
        startLoopSound(Loop_Sound_Id, "applying_mask.mp3");
    } else {
        stopLoopSound(Loop_Sound_Id);
    }
    // The brush faces the prince: its bristles point to the middle from either side.
    if (p.x <= windowSize().width / 2.f) {
        Cream_Brush->setFlippedX(true);
        Brush_Dumy->setPosition(p.x + 75.f, p.y - 70.f);
    } else {
        Cream_Brush->setFlippedX(false);
        Brush_Dumy->setPosition(p.x - 75.f, p.y - 70.f);
    }

    const Rect brush = Brush_Dumy->boundingBox();
    for (int k = 1; k <= kFoamCount; ++k) {
        Sprite* patch = Dumy_Foam[k];
        if (!brush.intersectsRect(patch->boundingBox()) || patch->opacity() == 255) continue;
        patch->setOpacity(static_cast<uint8_t>(patch->opacity() + 8));
        mHelper::SetOpacityItem(Prince_Anim, foamSlot(k), mHelper::GetItemOpacity(Prince_Anim, foamSlot(k)) + 0.009f);
        if (patch->opacity() > 244) {
            ++Bubble_Count;
            patch->setOpacity(255);
            mHelper::showSlot(Prince_Anim, foamSlot(k));
            engine::logInfo("Bubble_Count %d", Bubble_Count);
        }
        if (Bubble_Count > 18) {
            sparkle({450.f, 400.f});
            happyTurn();
            Cream_Brush->setOpacity(254);
            Bubble_Count = 0;
            for (int j = 1; j <= kFoamCount; ++j) {
                Dumy_Foam[j]->setOpacity(255);
                mHelper::showSlot(Prince_Anim, foamSlot(j));
            }
        }
    }
}

void Prince_Salon::releaseCreamBrush() {
    const float releasedY = Cream_Brush->position().y;
    const float t = releaseTo(Cream_Brush, Jar_Brush);
    if (Cream_Brush->opacity() == 254)
        handOver(Cream_Jar, iphonPos + 1300.86f, releasedY, t, 2, Razor_Tool, 950.86f, true);
}

// ---- step 2: razor ---------------------------------------------------------------------------

bool Prince_Salon::wipeFoamPatch(int k) {
    Sprite* patch = Dumy_Foam[k];
    patch->setOpacity(static_cast<uint8_t>(patch->opacity() - 5));
    const float stubble = mHelper::GetItemOpacity(Prince_Anim, kStubble);
    if (stubble > 0.f) mHelper::SetOpacityItem(Prince_Anim, kStubble, stubble - 0.002f);
    mHelper::SetOpacityItem(Prince_Anim, foamSlot(k), mHelper::GetItemOpacity(Prince_Anim, foamSlot(k)) - 0.009f);
    if (patch->opacity() >= 20) return false;
    ++Bubble_Count;
    patch->setOpacity(0);
    mHelper::hideSlot(Prince_Anim, foamSlot(k));
    engine::logInfo("Bubble_Count %d", Bubble_Count);
    return true;
}

void Prince_Salon::twitch(const char* animation, bool loop, int sideTag) {
    cancelPendingIdel();
    Razor_Tool->setTag(sideTag);
    Prince_Anim->clearTracks();
    Prince_Anim->addAnimation(0, animation, loop);
    idelAfter(1.1f);
}

void Prince_Salon::moveRazor() {
    const Vec2 p = Touch_Location;
    Razor_Tool->setPosition(p);
    Brush_Dumy->setPosition(p.x - 130.f, p.y + 70.f);  // the blade
    const Rect blade = Brush_Dumy->boundingBox();
    const bool onFace = blade.intersectsRect(Fase_Mask->boundingBox());

    // Now and then the prince twitches, never twice in a row on the same side.
    if (onFace) {
        if (Brush_Dumy->position().x <= windowSize().width / 2.f) {
            const uint32_t r = 1 + engine::Random::next() % 15;
            engine::logDebug("Come<X");
            if (Razor_Tool->tag() != kTwitchedLeft && r == 3) twitch("Shaving_Foam", true, kTwitchedLeft);
        } else {
            const uint32_t r = 1 + engine::Random::next() % 20;
            engine::logDebug("Come>X");
            if (Razor_Tool->tag() != kTwitchedRight && r == 2) twitch("Shaving_Foam2", false, kTwitchedRight);
        }
    }
    if (onFace) {
        stopHandHint();
        startLoopSound(Loop_Sound_Id, "Velmo_razer.mp3");
    } else {
        stopLoopSound(Loop_Sound_Id);
    }

    // The razor works on patches 5 to 20; a shaved patch is 0 and skipped from then on.
    for (int k = 5; k <= kFoamCount; ++k) {
        if (!blade.intersectsRect(Dumy_Foam[k]->boundingBox()) || Dumy_Foam[k]->opacity() == 0) continue;
        if (!wipeFoamPatch(k) || Bubble_Count <= 13) continue;
        sparkle({450.f, 400.f});
        happyTurn();
        Razor_Tool->setOpacity(254);
        Bubble_Count = 0;
        for (int j = 5; j <= kFoamCount; ++j) {
            Dumy_Foam[j]->setOpacity(0);
            mHelper::hideSlot(Prince_Anim, foamSlot(j));
        }
    }
}

void Prince_Salon::releaseRazor() {
    Idel();
    const float releasedY = Razor_Tool->position().y;
    const float t = releaseTo(Razor_Tool, nullptr);
    if (Razor_Tool->opacity() == 254)
        handOver(Razor_Tool, iphonPos + 1340.86f, releasedY, t, 3, Towel_Tool, 950.86f, true);
}

// ---- step 3: face towel ----------------------------------------------------------------------

void Prince_Salon::moveFaceTowel() {
    const Vec2 p = Touch_Location;
    Towel_Tool->setPosition(p);
    Brush_Dumy->setPosition(p);
    const Rect towel = Towel_Tool->boundingBox();
    if (Fase_Mask->boundingBox().intersectsRect(towel)) {
        stopHandHint();
        startLoopSound(Loop_Sound_Id, "towel.mp3");
    } else {
        stopLoopSound(Loop_Sound_Id);
    }
    // The four patches the razor left (1 to 4; patch 5 went with the razor's range).
    for (int k = 1; k <= 5; ++k) {
        if (!towel.intersectsRect(Dumy_Foam[k]->boundingBox()) || Dumy_Foam[k]->opacity() == 0) continue;
        if (!wipeFoamPatch(k) || Bubble_Count != 4) continue;
        sparkle({450.f, 400.f});
        happyTurn();
        Towel_Tool->setOpacity(254);
        Bubble_Count = 0;
        for (int j = 1; j <= 5; ++j) {
            Dumy_Foam[j]->setOpacity(0);
            mHelper::hideSlot(Prince_Anim, foamSlot(j));
        }
    }
}

void Prince_Salon::releaseFaceTowel() {
    const float releasedY = Towel_Tool->position().y;
    const float t = releaseTo(Towel_Tool, nullptr);
    if (Towel_Tool->opacity() == 254)
        handOver(Towel_Tool, iphonPos + 1340.86f, releasedY, t, 4, Mask_Bowl, 850.f, false);
}

// ---- step 4: face mask -----------------------------------------------------------------------

void Prince_Salon::moveMaskBrush() {
    const Vec2 p = Touch_Location;
    Mask_Brush->setPosition(p);
    Brush_Dumy->setPosition(p.x - 75.f, p.y - 70.f);
    const bool onFace = Brush_Dumy->boundingBox().intersectsRect(Fase_Mask->boundingBox());
    if (onFace) {
        stopHandHint();
        startLoopSound(Loop_Sound_Id, "applying_mask.mp3");
    } else {
        stopLoopSound(Loop_Sound_Id);
    }
    if (!onFace || Bowl_Brush->opacity() != 255) return;
    Fase_Mask->setOpacity(static_cast<uint8_t>(Fase_Mask->opacity() + 1));
    mHelper::SetOpacityItem(Prince_Anim, kMaskSlot, mHelper::GetItemOpacity(Prince_Anim, kMaskSlot) + 0.003f);
    if (Fase_Mask->opacity() == 250) {
        mHelper::showSlot(Prince_Anim, kMaskSlot);
        Bowl_Brush->setOpacity(254);
        sparkle(Fase_Mask->position());
    }
}

void Prince_Salon::releaseMaskBrush() {
    Idel();  // the eyes open again
    const float releasedY = Mask_Brush->position().y;
    const float t = releaseTo(Mask_Brush, Bowl_Brush);
    if (Bowl_Brush->opacity() == 254)
        handOver(Mask_Bowl, iphonPos + 1300.86f, releasedY, t, 5, Cucumber_Tool, 900.86f, false);
}

// ---- step 5: cucumber slices -----------------------------------------------------------------

void Prince_Salon::moveCucumberSlice() {
    const Vec2 p = Touch_Location;
    Cucumber_Slice->setPosition(p);
    Brush_Dumy->setPosition(p);
    const Rect slice = Brush_Dumy->boundingBox();

    Sprite* eye = nullptr;
    const std::string* slot = nullptr;
    if (slice.intersectsRect(Dumy_Eye1->boundingBox()) && Dumy_Eye1->tag() != 1) {
        eye = Dumy_Eye1;
        slot = &kLeftSlice;
    } else if (slice.intersectsRect(Dumy_Eye2->boundingBox()) && Dumy_Eye2->tag() != 1) {
        eye = Dumy_Eye2;
        slot = &kRightSlice;
    }
    if (!eye) return;

    // The slice stays on the eye; the rest of this touch does nothing.
    stopHandHint();
    Cucumber_Slice->setVisible(false);
    eye->setTag(1);
    mHelper::showSlot(Prince_Anim, *slot);
    Selected_Tool = 0;
    ++Cucumber_Put;
    if (Cucumber_Put != 2) return;

    // Both eyes covered: the plate leaves at once and the shampoo slides in.
    Idel();
    const float t = Home_Position.distance(Cucumber_Slice->position()) * 0.1f / 100.f;
    Cucumber_Tool->setOpacity(254);
    Cucumber_Put = 3;
    sparkle(Fase_Mask->position());
    handOver(Cucumber_Tool, iphonPos + 1300.86f, Cucumber_Tool->position().y, t, 6, Shampoo_Tool, 890.f, false);
}

void Prince_Salon::releaseCucumberSlice() {
    // Away from the eyes the slice goes back to the plate. With one slice on, the prince keeps
    // his eyes closed and the second slice's picture comes back.
    if (Cucumber_Put < 1) {
        releaseTo(Cucumber_Slice, Cucumber_Thumb1);
        Idel();
    } else {
        releaseTo(Cucumber_Slice, Cucumber_Thumb2);
    }
}

}  // namespace game
