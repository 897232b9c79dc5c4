// The salon's stage, its pulse, hint and idle loop, and the touch framework its nine steps share:
// which tool a touch picks, the release pattern and the hand-over to the next tool.
#include "game/activities/prince/prince_salon.h"

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "game/kit/kit.h"
#include "skeleton/skeleton_animation.h"

namespace game {

using engine::Sprite;
using engine::Vec2;

namespace {

// Entry 0 is a filler, so that index k is also the number in the names Foam_k and Dumy_Foam_k. The
// order is part of the data: the steps tell patches apart by number, so swapping two entries
// changes which tool has to clear them.
const Vec2 kFoamAt[Prince_Salon::kFoamCount + 1] = {
    {},
    {620.32f, 405.47f}, {538.46f, 301.64f}, {451.1f, 358.04f},  {485.55f, 312.12f}, {605.35f, 364.53f},
    {585.38f, 340.07f}, {574.4f, 319.11f},  {547.94f, 335.08f}, {512.5f, 304.13f},  {472.07f, 299.14f},
    {449.6f, 326.59f},  {426.64f, 342.57f}, {412.17f, 409.46f}, {528.47f, 384.f},   {492.03f, 339.07f},
    {584.88f, 375.02f}, {425.64f, 376.01f}, {490.04f, 386.5f},  {564.91f, 388.99f}, {513.f, 282.67f},
};
// Numbered like the foam: entry 0 stays unused and entry k belongs to the slot Hair_Bubble_k.
const Vec2 kHairBubbleAt[Prince_Salon::kHairBubbleCount + 1] = {
    {}, {648.78f, 609.63f}, {372.23f, 549.73f}, {583.88f, 684.51f}, {467.08f, 686.5f},
    {429.14f, 621.61f}, {386.21f, 634.59f}, {370.23f, 518.78f},
};

// Where the tools start: the cream jar on stage, everything else waiting off screen on the right.
constexpr Vec2 kJarAt{882.34f, 395.95f};
// The height matters as much as the x. handOver slides a tool in at its own y, so a tool parked
// here also comes to rest at 415.95.
constexpr Vec2 kOffStageAt{1412.34f, 415.95f};

const char* const kIdelTimer = "Idel";
const std::string kLeftSlice = "phase1cucumberuse";
const std::string kRightSlice = "phase1cucumberuse2";

// Whether `tool` may be picked now: ready and at most one running action (its pulse). A tool
// let go stays busy until home (its row's busyUntilHome), so it is not picked on the way.
bool readyToPick(const Sprite* tool) { return tool->opacity() == kToolReady && tool->numberOfRunningActions() <= 1; }

}  // namespace

// ---- the stage -------------------------------------------------------------------------------

Sprite* Prince_Salon::addTool(const char* file, const char* name, Vec2 at, Vec2 anchor, int z, uint8_t opacity) {
    // The opacity given here is the tool's first state and not just its look: readyToPick compares
    // it with kToolReady.
    Sprite* tool = addDesignSprite(this, file, name, at, z);
    tool->setAnchorPoint(anchor);
    tool->setOpacity(opacity);
    return tool;
}

void Prince_Salon::buildStage() {
    const engine::Size window = windowSize();
    Background = addDesignSprite(this, "phase1background.png", "Background", windowCenter(), 0);

    Prince_Anim = placeSkeleton(this, "prince.json", "prince.atlas", "Prince_Anim",
                                {window.width / 2.f, window.height / 2.f - 400.f});

    buildFaceAndHairAreas();
    Idel();
    buildTools();
    Jug_Water_Dumy = addHitArea(this, "jug_Water_1.png", "Jug_Water_Dumy", {582.89f, 468.86f}, 1.f);
    Dumy_Eye1 = addHitArea(this, "brush.png", "Dumy_Eye1", {582.89f, 468.86f}, 1.f);
    Dumy_Eye2 = addHitArea(this, "brush.png", "Dumy_Eye2", {441.12f, 465.87f}, 1.f);

    Hand_Hint = addHandHint(this);
    Hand_Indicaion();
    Next_Button = addNextButton(this, 10);

    buildToolLine();
    Zoom_Target = 1;
    ZoomTool();
}

// The hidden areas of the face and the hair, with the prince's slots they follow hidden.
void Prince_Salon::buildFaceAndHairAreas() {
    Dumy_Hair = addHitArea(this, "dumy_hair.png", "Dumy_Hair", {493.03f, 607.63f});
    Shampu_Count = 1;
    hidePrinceTreatment(Prince_Anim, {"Shoulder_Band_Left", "Shoulder_Band_Right", "Shoulder_Chain_Left",
                                      "Shoulder_Chain_Right", "Dirt_1", "Dirt_2", "Golden_Chain", "Dress"});

    Fase_Mask = addHitArea(this, "phase1mask.png", "Fase_Mask", {510.01f, 442.9f});
    Fase_Mask->setOpacity(0);
    Bubble_Count = 1;

    // The patch and bubble areas count their progress in their opacity, from 0.
    auto addCountingAreas = [this](Sprite** areas, int count, const Vec2* at, const std::string& name) {
        for (int k = 1; k <= count; ++k) {
            areas[k] = addHitArea(this, "brush.png", name + std::to_string(k), at[k]);
            areas[k]->setOpacity(0);
            areas[k]->setScale(0.7f);
        }
    };
    addCountingAreas(Dumy_Foam, kFoamCount, kFoamAt, "Dumy_Foam_");
    addCountingAreas(Shampu_Balla, kHairBubbleCount, kHairBubbleAt, "Shampu_Balla_");
}

void Prince_Salon::buildTools() {
    // The tools, in the order they are drawn. The brushes in the jar and the bowl are pictures
    // that pulse as hints; the ones the child drags appear at the jar or bowl when picked up.
    Cream_Jar = addTool("phase1toolcream.png", "Cream_Jar", kJarAt, {0.5f, 0.5f}, 0, kToolReady);
    const engine::Size jar = Cream_Jar->contentSize();
    Jar_Brush = addSprite(Cream_Jar, "phase1toolcreambrush.png", "Jar_Brush",
                          {jar.width / 2.f + 40.f, jar.height / 2.f + 40.f});

    Mask_Bowl = addTool("phase1toolmask.png", "Mask_Bowl", {1382.34f, 395.95f}, {0.5f, 0.5f}, 0, kToolReady);
    const engine::Size bowl = Mask_Bowl->contentSize();
    Bowl_Brush = addSprite(Mask_Bowl, "phase1toolmaskbrush.png", "Bowl_Brush",
                           {bowl.width / 2.f + 40.f, bowl.height / 2.f + 40.f});
    // Waiting until the bowl has slid in and ZoomTool readies it: the bowl cannot be used on the way.
    Bowl_Brush->setOpacity(kToolWaiting);

    Mask_Brush = addTool("phase1toolmaskbrush.png", "Mask_Brush", kJarAt, {0.7f, 0.5f}, 10, kToolReady);
    Mask_Brush->setVisible(false);
    Cream_Brush = addTool("phase1toolcreambrush.png", "Cream_Brush", kJarAt, {0.5f, 0.8f}, 10, kToolReady);
    Cream_Brush->setVisible(false);
    Towel_Tool = addTool("phase1tooltowel.png", "Towel_Tool", kOffStageAt, {0.5f, 0.5f}, 10, kToolFinished);

    Brush_Dumy = addSprite(this, "brush.png", "Brush_Dumy", {}, 10);
    setDesignScale(Brush_Dumy, 0.7f);
    Brush_Dumy->setVisible(false);

    Razor_Tool = addTool("phase1toolrazor.png", "Razor_Tool", kOffStageAt, {0.75f, 0.4f}, 10, kToolFinished);
    // Waiting like the later tools, so that it cannot be picked while it slides in.
    Cucumber_Tool = addTool("phase1toolcucumber.png", "Cucumber_Tool", {1320.f, 400.f}, {0.5f, 0.5f}, 10, kToolWaiting);
    const engine::Size plate = Cucumber_Tool->contentSize();
    Cucumber_Thumb1 = addDesignSprite(Cucumber_Tool, "phase1cucumberthumb.png", "Cucumber_Thumb1",
                                      {plate.width / 2.f - 40.f, 90.f}, 10);
    Cucumber_Thumb2 = addDesignSprite(Cucumber_Tool, "phase1cucumberthumb.png", "Cucumber_Thumb2",
                                      {plate.width / 2.f + 40.f, 90.f}, 10);
    Cucumber_Slice = addTool("phase1cucumberuse.png", "Cucumber_Slice", {1200.f, 90.f}, {0.5f, 0.5f}, 10, kToolReady);
    Cucumber_Slice->setVisible(false);

    Shampoo_Tool = addTool("phase1toolshampoo.png", "Shampoo_Tool", {1370.f, 400.f}, {0.5f, 0.5f}, 10, kToolWaiting);

    const Jug jug = addJug(this, "phase1tooljug.png", {iphonPos + 1250.f, 378.01f}, kToolWaiting, {13.f, -62.28f});
    Jug_Tool = jug.tool;
    Jug_Water = jug.water;

    Towel_Tool2 = addTool("phase1tooltowel.png", "Towel_Tool2", kOffStageAt, {0.5f, 0.5f}, 10, kToolWaiting);
    Comb_Tool = addTool("phase1toolcumb.png", "Comb_Tool", kOffStageAt, {0.5f, 0.85f}, 10, kToolWaiting);
}

void Prince_Salon::buildToolLine() {
    const float edge = static_cast<float>(iphonPos);
    Tool_Line = {
        {.tool = Jar_Brush, .holder = Cream_Jar, .dragged = Cream_Brush, .exitX = edge + 1300.86f,
         .ready = [this] { return Cream_Brush->numberOfRunningActions() == 0 && Cream_Brush->opacity() == kToolReady; },
         .pick = [this] { takeFromHolder(Cream_Brush, Cream_Jar, Jar_Brush, 1); },
         .move = [this] { moveCreamBrush(); }, .release = [this] { letGoSelectedTool(); }},
        {.tool = Razor_Tool, .slideInX = 950.86f, .exitX = edge + 1340.86f, .busyUntilHome = true,
         .ready = [this] { return readyToPick(Razor_Tool); }, .pick = [this] { hint(1); },
         .move = [this] { moveRazor(); }, .release = [this] { Idel(); letGoSelectedTool(); }},
        {.tool = Towel_Tool, .slideInX = 950.86f, .exitX = edge + 1340.86f, .pulseEndsWhenTaken = false,
         .busyUntilHome = true, .ready = [this] { return readyToPick(Towel_Tool); }, .pick = [this] { hint(1); },
         .move = [this] { moveFaceTowel(); }, .release = [this] { letGoSelectedTool(); }},
        // The brush in the bowl is ready only once the bowl has slid in, and finished after the
        // mask: the bowl gives its brush neither on the way in nor on the way out. Let go, the
        // prince opens his eyes again.
        {.tool = Bowl_Brush, .holder = Mask_Bowl, .dragged = Mask_Brush, .slideInX = 850.f, .exitX = edge + 1300.86f,
         .pulseEndsWhenTaken = false,
         .ready = [this] { return Mask_Brush->numberOfRunningActions() == 0 && Bowl_Brush->opacity() == kToolReady; },
         .pick = [this] { takeMaskBrush(); },
         .move = [this] { moveMaskBrush(); }, .release = [this] { Idel(); letGoSelectedTool(); }},
        {.tool = Cucumber_Tool, .slideInX = 900.86f, .exitX = edge + 1300.86f,
         .ready = [this] { return Cucumber_Slice->numberOfRunningActions() == 0 && Cucumber_Tool->opacity() == kToolReady; },
         .pick = [this] { takeSlice(); },
         .move = [this] { moveCucumberSlice(); }, .release = [this] { releaseCucumberSlice(); }},
        {.tool = Shampoo_Tool, .slideInX = 890.f, .exitX = edge + 1340.86f, .busyUntilHome = true,
         .ready = [this] { return readyToPick(Shampoo_Tool); }, .pick = [this] { takeShampoo(); },
         .move = [this] { moveShampoo(); }, .release = [this] { releaseShampoo(); }},
        // The jug rests a little further in than where it is taken.
        {.tool = Jug_Tool, .slideInX = 900.86f, .exitX = edge + 1300.86f, .busyUntilHome = true,
         .home = Vec2{900.86f, 378.01f},
         .ready = [this] { return readyToPick(Jug_Tool); }, .pick = [this] { takeJug(); },
         .move = [this] { moveJug(); }, .release = [this] { releaseJug(); }},
        // Only a dry head hands over to the comb.
        {.tool = Towel_Tool2, .slideInX = 950.86f, .exitX = edge + 1300.86f, .busyUntilHome = true,
         .ready = [this] { return readyToPick(Towel_Tool2); }, .pick = [this] { hint(4); },
         .move = [this] { moveHairTowel(); }, .release = [this] { letGoSelectedTool(); }},
        {.tool = Comb_Tool, .slideInX = 900.86f, .exitX = edge + 1300.86f, .busyUntilHome = true,
         .ready = [this] { return readyToPick(Comb_Tool); }, .pick = [this] { hint(4); },
         .move = [this] { moveComb(); }, .release = [this] { letGoSelectedTool(); }},
    };
}

// ---- hint, idle ------------------------------------------------------------------------------

void Prince_Salon::Hand_Indicaion() {
    switch (Hint_Mode) {
    case 1:  // a sweep over the lower face
        runHandHint(Hand_Hint, {act::seq({act::moveTo(0.f, {409.17f, 393.49f}), act::show(),
                                          act::moveTo(1.f, {517.01f, 253.66f}), act::moveTo(1.f, {639.78f, 397.98f}),
                                          act::delay(0.2f), act::hide()}),
                                act::seq({act::rotateTo(0.f, 0.f), act::delay(1.f), act::rotateTo(0.f, 30.f),
                                          act::delay(1.2f)})});
        break;
    case 2:  // round the face, for the mask
        runHandHint(Hand_Hint, {act::seq({act::moveTo(0.f, {517.01f, 253.66f}), act::show(),
                                          act::moveTo(1.f, {430.64f, 538.23f}), act::moveTo(1.f, {602.85f, 530.f}),
                                          act::moveTo(1.f, {517.01f, 253.66f}), act::delay(0.2f), act::hide()})});
        break;
    case 3: {  // taps on the eyes that have no slice yet
        Hand_Hint->setRotation(0.f);
        const Vec2 e1 = Dumy_Eye1->position();
        const Vec2 e2 = Dumy_Eye2->position();
        auto tap = [] {
            return act::seq({act::show(), act::scaleTo(0.2f, designScaleX(), 1.1f * designScaleY()),
                             act::toDesignScale(0.2f), act::delay(0.3f), act::hide()});
        };
        const bool first = Dumy_Eye1->tag() == kSliceOn, second = Dumy_Eye2->tag() == kSliceOn;
        if (!first && !second)
            runHandHint(Hand_Hint, {act::seq({act::moveTo(0.f, {e2.x + 30.f, e2.y - 65.f}), tap(),
                                              act::moveTo(0.f, {e1.x + 20.f, e1.y - 65.f}), tap()})});
        else if (first && !second)
            runHandHint(Hand_Hint, {act::seq({act::moveTo(0.f, {e2.x + 20.f, e2.y - 65.f}), tap()})});
        else if (!first && second)
            runHandHint(Hand_Hint, {act::seq({act::moveTo(0.f, {e1.x + 30.f, e1.y - 65.f}), tap()})});
        else
            Hand_Hint->stopAllActions();
        break;
    }
    case 4:  // to and fro over the hair
        Hand_Hint->setRotation(0.f);
        Hand_Hint->setPosition(394.69f, 573.69f);
        runHandHint(Hand_Hint, {act::seq({act::show(), act::moveTo(1.f, {611.34f, 612.62f}), act::delay(0.2f),
                                          act::moveTo(1.f, {394.69f, 573.69f}), act::delay(0.2f)}),
                                act::seq({act::rotateTo(1.f, 30.f), act::delay(0.2f), act::rotateTo(1.f, -30.f),
                                          act::delay(0.2f)})});
        break;
    case 5:  // pouring down over both sides of the head
        Hand_Hint->setRotation(0.f);
        Hand_Hint->setPosition(424.69f, 658.55f);
        runHandHint(Hand_Hint, {act::seq({act::show(), act::moveTo(1.f, {424.69f, 344.57f}), act::delay(0.2f),
                                          act::hide(), act::moveTo(0.f, {589.87f, 655.05f}), act::show(),
                                          act::moveTo(1.f, {589.87f, 344.57f}), act::delay(0.2f), act::hide(),
                                          act::moveTo(0.f, {424.69f, 658.55f})})});
        break;
    default:  // nothing to point at
        break;
    }
}

void Prince_Salon::Idel() { restartIdles(Prince_Anim); }

void Prince_Salon::idelAfter(float seconds) {
    scheduleOnce([this](float) { Idel(); }, seconds, kIdelTimer);
}

void Prince_Salon::cancelPendingIdel() { unschedule(kIdelTimer); }

void Prince_Salon::happyTurn() {
    // Clearing first matters because addAnimation queues behind what a track is playing, and a
    // looping idle would hold the new animations back. The idle returns by the timer, not by the
    // end of Happy_EB.
    Prince_Anim->clearTracks();
    Prince_Anim->addAnimation(0, "Happy", false);
    Prince_Anim->addAnimation(0, "Happy_EB", false);
    idelAfter(4.66f);
}

void Prince_Salon::closeEyes() {
    // Without the clear, the idle animations on other tracks would go on moving the face under the
    // closed eyes. The loop lasts until the tracks are cleared or restarted.
    Prince_Anim->clearTracks();
    Prince_Anim->addAnimation(5, "Idle_eyeclose", true);
}

void Prince_Salon::sparkle(Vec2 at) { addSparkleBurst(this, at, 5); }

void Prince_Salon::finishFaceStep(Sprite* tool) {
    sparkle({450.f, 400.f});
    happyTurn();
    tool->setOpacity(kToolFinished);
}

Sprite* Prince_Salon::eyeUnder(const engine::Rect& box, int skipTag) const {
    for (Sprite* eye : {Dumy_Eye1, Dumy_Eye2})
        if (box.intersectsRect(eye->boundingBox()) && eye->tag() != skipTag) return eye;
    return nullptr;
}

const std::string& Prince_Salon::sliceSlot(const Sprite* eye) const {
    return eye == Dumy_Eye1 ? kLeftSlice : kRightSlice;
}

// ---- touches ---------------------------------------------------------------------------------

bool Prince_Salon::onTouchBegan(engine::Touch*) {
    // Until the comb is done the next button has no width and cannot be hit.
    if (Next_Button->boundingBox().containsPoint(Touch_Location)) {
        playTapSound();
        replaceWithScene("Horse_Clining");
        return true;
    }
    pickToolAt(Touch_Location);
    return true;
}

void Prince_Salon::onTouchMoved(engine::Touch*) { workSelectedTool(); }

void Prince_Salon::onTouchEnded(engine::Touch*) {
    engine::logDebug("Shampu_Count %d at %.2f %.2f", Shampu_Count, Touch_Location.x, Touch_Location.y);
    releaseSelectedTool();
}

void Prince_Salon::hint(int mode) {
    Hint_Mode = mode;
    Hand_Indicaion();
}

void Prince_Salon::takeFromHolder(Sprite* inHand, Sprite* holder, Sprite* picture, int hintMode) {
    inHand->setPosition(holder->position());
    inHand->setVisible(true);
    picture->setVisible(false);
    hint(hintMode);
}

void Prince_Salon::takeMaskBrush() {
    takeFromHolder(Mask_Brush, Mask_Bowl, Bowl_Brush, 2);
    cancelPendingIdel();
    closeEyes();
}

void Prince_Salon::takeSlice() {
    takeFromHolder(Cucumber_Slice, Cucumber_Tool, Cucumber_Put < 1 ? Cucumber_Thumb1 : Cucumber_Thumb2, 3);
    closeEyes();
}

void Prince_Salon::takeShampoo() {
    Shampoo_Tool->setTexture("phase1toolshampoouse.png");
    Shampoo_Tool->setPosition(Touch_Location);
    hint(4);
}

void Prince_Salon::takeJug() {
    hint(5);
    // One looped sound at a time: the pouring replaces whatever may still loop.
    stopLoopSound(Loop_Sound_Id);
    startLoopSound(Loop_Sound_Id, "waterfromrivertopot.mp3");
    Jug_Water->setVisible(true);
    Jug_Tool->setTexture("use_phase1tooljug.png");
}

// ---- what a script follows -------------------------------------------------------------------

nlohmann::json Prince_Salon::members() const {
    // Starts from the frame's own entries and adds to them, so the shared members stay in the
    // result. The keys are the member names, which a script looks up as text, so renaming one
    // breaks its readers.
    nlohmann::json out = ActivityFrame::members();
    out["Bubble_Count"] = Bubble_Count;
    out["Shampu_Count"] = Shampu_Count;
    out["Cucumber_Put"] = Cucumber_Put;
    out["IsWater1"] = IsWater1;
    out["IsWater2"] = IsWater2;
    out["IsWater3"] = IsWater3;
    out["Hint_Mode"] = Hint_Mode;
    return out;
}

}  // namespace game
