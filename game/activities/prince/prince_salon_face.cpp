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

// How the foam patches count each face step's strokes, one step a row in ProgressRule's order:
//   the cream fills a foam patch by 8 a stroke (complete above 244); the 18th complete patch (the
//     count starting at 1) finishes the foam;
//   the razor empties patches 5 to 20 by 5 a stroke (gone below 20); the 14th finishes the shave;
//   the face towel wipes patches 1 to 5 the same way; the razor left four of them (1 to 4), and
//     the fourth wiped finishes it.
//                            step  from   to  becomes  tag   z  finish  slots    slot step  log             first
constexpr ProgressRule kFoam{    8,  245, 254,     255,  -1, -1,     18, "Foam_",    0.009f, "Bubble_Count"};
constexpr ProgressRule kShave{  -5,    0,  19,       0,  -1, -1,     13, "Foam_",   -0.009f, "Bubble_Count",     5};
constexpr ProgressRule kWipe{   -5,    0,  19,       0,  -1, -1,      3, "Foam_",   -0.009f, "Bubble_Count"};

const std::string kStubble = "Beard_2";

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
    const bool leftOfMiddle = p.x <= windowSize().width / 2.f;
    Cream_Brush->setFlippedX(leftOfMiddle);
    Brush_Dumy->setPosition(p.x + (leftOfMiddle ? 75.f : -75.f), p.y - 70.f);

    ProgressAreas(Dumy_Foam, kFoamCount, kFoam, Prince_Anim)
        .work(Brush_Dumy->boundingBox(), Bubble_Count, [this] { finishFaceStep(Cream_Brush); });
}

// ---- step 2: razor ---------------------------------------------------------------------------

void Prince_Salon::wipeFoam(Sprite* tool, const Rect& wiper, const char* sound, int patches, const ProgressRule& rule) {
    const bool onFace = wiper.intersectsRect(Fase_Mask->boundingBox());
    if (onFace) stopHandHint(Hand_Hint);
    loopSoundWhile(onFace, Loop_Sound_Id, sound);
    auto fadeStubble = [this](int) {
        const float stubble = mHelper::GetItemOpacity(Prince_Anim, kStubble);
        if (stubble > 0.f) mHelper::SetOpacityItem(Prince_Anim, kStubble, stubble - 0.002f);
    };
    ProgressAreas(Dumy_Foam, patches, rule, Prince_Anim)
        .work(wiper, Bubble_Count, [this, tool] { finishFaceStep(tool); }, fadeStubble);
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

    // Now and then the prince twitches, never twice in a row on the same side.
    if (blade.intersectsRect(Fase_Mask->boundingBox())) {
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
    // A shaved patch is 0 and skipped from then on, so it counts once.
    wipeFoam(Razor_Tool, blade, "Velmo_razer.mp3", kFoamCount, kShave);
}

// ---- step 3: face towel ----------------------------------------------------------------------

void Prince_Salon::moveFaceTowel() {
    Towel_Tool->setPosition(Touch_Location);
    Brush_Dumy->setPosition(Touch_Location);
    wipeFoam(Towel_Tool, Towel_Tool->boundingBox(), "towel.mp3", 5, kWipe);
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

// ---- step 5: cucumber slices -----------------------------------------------------------------

void Prince_Salon::moveCucumberSlice() {
    const Vec2 p = Touch_Location;
    Cucumber_Slice->setPosition(p);
    Brush_Dumy->setPosition(p);
    Sprite* eye = eyeUnder(Brush_Dumy->boundingBox(), kSliceOn);
    if (!eye) return;

    // The slice stays on the eye; the rest of this touch does nothing.
    stopHandHint(Hand_Hint);
    Cucumber_Slice->setVisible(false);
    eye->setTag(kSliceOn);
    mHelper::showSlot(Prince_Anim, sliceSlot(eye));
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
        releaseTool(Cucumber_Slice, Cucumber_Thumb1);
        Idel();
    } else {
        releaseTool(Cucumber_Slice, Cucumber_Thumb2);
    }
}

}  // namespace game
