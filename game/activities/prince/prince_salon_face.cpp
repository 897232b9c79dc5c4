// The salon's face steps: 1 shaving cream, 2 razor, 3 face towel, 4 face mask, 5 cucumber slices.
#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/sprite.h"
#include "game/activities/prince/prince_salon.h"
#include "game/kit/kit.h"
#include "skeleton/skeleton_animation.h"

namespace game {

using engine::Rect;
using engine::Sprite;
using engine::Vec2;

namespace {

// The cream fills a foam patch by 8 a stroke (complete above 244); the 18th complete patch (the
// count starting at 1) finishes the foam.
constexpr ProgressRule kFoam{.opacityStep = 8, .completeFrom = 245, .completeTo = 254, .completeOpacity = 255,
                             .countToFinish = 18, .slotPrefix = "Foam_", .slotStep = 0.009f,
                             .countLog = "Bubble_Count"};
// The razor empties patches 5 to 20 by 5 a stroke (gone below 20); the 14th finishes the shave.
constexpr ProgressRule kShave{.opacityStep = -5, .completeFrom = 0, .completeTo = 19, .completeOpacity = 0,
                              .countToFinish = 13, .slotPrefix = "Foam_", .slotStep = -0.009f,
                              .countLog = "Bubble_Count", .firstArea = 5};
// The face towel wipes patches 1 to 5 the same way; the razor left four of them (1 to 4), and
// the fourth wiped finishes it.
constexpr ProgressRule kWipe{.opacityStep = -5, .completeFrom = 0, .completeTo = 19, .completeOpacity = 0,
                             .countToFinish = 3, .slotPrefix = "Foam_", .slotStep = -0.009f,
                             .countLog = "Bubble_Count"};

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
    const bool onFace = Brush_Dumy->boundingBox().intersectsRect(Fase_Mask->boundingBox());
    if (onFace) stopHandHint(Hand_Hint);
    loopSoundWhile(onFace, Loop_Sound_Id, "applying_mask.mp3");
    // The brush faces the prince: its bristles point to the middle from either side.
    if (p.x <= windowSize().width / 2.f) {
        Cream_Brush->setFlippedX(true);
        Brush_Dumy->setPosition(p.x + 75.f, p.y - 70.f);
    } else {
        Cream_Brush->setFlippedX(false);
        Brush_Dumy->setPosition(p.x - 75.f, p.y - 70.f);
    }

    ProgressAreas(Dumy_Foam, kFoamCount, kFoam, Prince_Anim)
        .work(Brush_Dumy->boundingBox(), Bubble_Count, [this] { finishFaceStep(Cream_Brush); });
}

// ---- step 2: razor ---------------------------------------------------------------------------

void Prince_Salon::fadeStubble() {
    const float stubble = mHelper::GetItemOpacity(Prince_Anim, kStubble);
    if (stubble > 0.f) mHelper::SetOpacityItem(Prince_Anim, kStubble, stubble - 0.002f);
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
    if (onFace) stopHandHint(Hand_Hint);
    loopSoundWhile(onFace, Loop_Sound_Id, "Velmo_razer.mp3");

    // A shaved patch is 0 and skipped from then on, so it counts once.
    ProgressAreas(Dumy_Foam, kFoamCount, kShave, Prince_Anim)
        .work(blade, Bubble_Count, [this] { finishFaceStep(Razor_Tool); }, [this](int) { fadeStubble(); });
}

void Prince_Salon::releaseRazor() {
    Idel();
    releaseAndHandOver(Razor_Tool);
}

// ---- step 3: face towel ----------------------------------------------------------------------

void Prince_Salon::moveFaceTowel() {
    const Vec2 p = Touch_Location;
    Towel_Tool->setPosition(p);
    Brush_Dumy->setPosition(p);
    const Rect towel = Towel_Tool->boundingBox();
    const bool onFace = Fase_Mask->boundingBox().intersectsRect(towel);
    if (onFace) stopHandHint(Hand_Hint);
    loopSoundWhile(onFace, Loop_Sound_Id, "towel.mp3");
    ProgressAreas(Dumy_Foam, 5, kWipe, Prince_Anim)
        .work(towel, Bubble_Count, [this] { finishFaceStep(Towel_Tool); }, [this](int) { fadeStubble(); });
}

// ---- step 4: face mask -----------------------------------------------------------------------

void Prince_Salon::moveMaskBrush() {
    const Vec2 p = Touch_Location;
    Mask_Brush->setPosition(p);
    Brush_Dumy->setPosition(p.x - 75.f, p.y - 70.f);
    const bool onFace = Brush_Dumy->boundingBox().intersectsRect(Fase_Mask->boundingBox());
    if (onFace) stopHandHint(Hand_Hint);
    loopSoundWhile(onFace, Loop_Sound_Id, "applying_mask.mp3");
    if (!onFace || Bowl_Brush->opacity() != kToolReady) return;
    Fase_Mask->setOpacity(static_cast<uint8_t>(Fase_Mask->opacity() + 1));
    mHelper::SetOpacityItem(Prince_Anim, kMaskSlot, mHelper::GetItemOpacity(Prince_Anim, kMaskSlot) + 0.003f);
    if (Fase_Mask->opacity() == 250) {
        mHelper::showSlot(Prince_Anim, kMaskSlot);
        Bowl_Brush->setOpacity(kToolFinished);
        sparkle(Fase_Mask->position());
    }
}

void Prince_Salon::releaseMaskBrush() {
    Idel();  // the eyes open again
    releaseAndHandOver(Mask_Brush, Bowl_Brush, Bowl_Brush);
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
    stopHandHint(Hand_Hint);
    Cucumber_Slice->setVisible(false);
    eye->setTag(1);
    mHelper::showSlot(Prince_Anim, *slot);
    Selected_Tool = 0;
    ++Cucumber_Put;
    if (Cucumber_Put != 2) return;

    // Both eyes covered: the plate leaves at once and the shampoo slides in.
    Idel();
    const float t = glideTime(Cucumber_Slice->position(), Home_Position);
    Cucumber_Tool->setOpacity(kToolFinished);
    Cucumber_Put = 3;
    sparkle(Fase_Mask->position());
    handOver(5, Cucumber_Tool->position().y, t);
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
