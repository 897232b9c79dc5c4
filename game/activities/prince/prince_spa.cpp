/*
 * Runs a two-phase touch scene: tapping away three bees, then washing the prince in a tub.
 * buildStage() creates both phases at once and leaves the tub hidden; startBath() swaps them, and
 * Bath_Started tells onTouchEnded() whether a tap on the next button starts the bath or leaves the
 * scene. Touches go to the bees and to the tools of Tool_Line, whose callbacks lead to foam(),
 * pour(), rinse() and releaseJug(). Foaming and rinsing share the opacities of Dumy_Bubbles and
 * the counter Bubble_Count. One Loop_Sound_Id serves every looped sound, so a loop has to be
 * stopped before the id is overwritten.
 */
#include "game/activities/prince/prince_spa.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "game/kit/kit.h"
#include "game/kit/setting_panel.h"

namespace game {

using engine::Rect;
using engine::Vec2;

namespace {

constexpr const char* kBuzz = "Bee_v.mp3";
// Entry 0 is a filler, so that patch k, its hit area and its slot share the index 1 to 11.
const Vec2 kBubbleAt[Prince_Spa::kBubbleCount + 1] = {
    {},
    {403.18f, 437.91f}, {361.75f, 461.37f}, {310.33f, 456.88f}, {277.89f, 437.41f}, {206.01f, 428.43f},
    {238.45f, 399.47f}, {283.88f, 384.f},   {322.31f, 385.f},   {360.75f, 365.03f}, {792.54f, 390.49f},
    {669.24f, 372.52f},
};
// Where each bee starts, and the probe a tap swats it with (origin offset from the touch, size).
const Vec2 kBeeStart[4] = {{}, {374.23f, -100.f}, {738.63f, 144.89f}, {696.7f, 618.12f}};
// The offset is added to the touch point: for bee 2 a tap at (740, 150) gives a probe from x 740
// to 830 and y 140 to 160.
const Rect kBeeProbe[4] = {{}, {-25.f, -5.f, 40.f, 25.f}, {0.f, -10.f, 90.f, 20.f}, {-25.f, -5.f, 40.f, 30.f}};
// The tub the sponge foams in.
const Rect kTub(237.95f, 390.f, 490.f, 120.f);

// Both progress rules and bubbleSlot() build on this prefix, so the slots hidden at the start are
// the ones that foaming brings up: bubbleSlot(3) is "Sponge_bubble_3".
constexpr const char* kBubbleSlot = "Sponge_bubble_";
std::string bubbleSlot(int k) { return kBubbleSlot + std::to_string(k); }

// Foaming fills each bubble area by 3 a move (its slot by 0.008), rinsing empties it by 2 (its
// slot by 0.004); the count starts at 1 and each step is done when it goes above 9.
constexpr ProgressRule kFoam{.opacityStep = 3, .completeFrom = 240, .completeTo = 253, .completeOpacity = 255,
                             .countToFinish = 9, .slotPrefix = kBubbleSlot, .slotStep = 0.008f, .countLog = "Bubble_Count"};
// Each completion window is wider than its step, so an opacity cannot jump over it: foaming from 0
// by 3 meets 240 after 80 moves, rinsing from 255 by 2 meets 15 after 120. A larger step needs a
// window at least as wide.
constexpr ProgressRule kRinse{.opacityStep = -2, .completeFrom = 0, .completeTo = 15, .completeOpacity = 0,
                              .countToFinish = 9, .slotPrefix = kBubbleSlot, .slotStep = -0.004f, .countLog = "new Bubble_Count"};

}  // namespace

void Prince_Spa::updateGlobals() { XPosition = static_cast<float>(116 - iphonPos); }

void Prince_Spa::buildStage() {
    const engine::Size window = windowSize();

    Background = addDesignSprite(this, "phase1background.png", "Background", windowCenter());

    Next_Button = addDesignSprite(this, "Next_View.png", "Next_Button", {978.73f, 716.45f});

    Prince_Layer = named(engine::Layer::create(), "Prince_Layer");
    addChild(Prince_Layer, 0);

    Prince_Anim = placeSkeleton(Prince_Layer, "prince.json", "prince.atlas", "Prince_Anim",
                                {window.width / 2.f, window.height / 2.f - 400.f});

    // These first bees hang on the scene itself, while returnBee() puts later ones on
    // Prince_Layer. Hiding that layer therefore does not hide them, which is why startBath() moves
    // the bees away one by one.
    for (int which : {2, 3, 1}) {
        skeleton::SkeletonAnimation* made = makeBee(which);
        addChild(made, 0);
        flyBee(which, made);
    }
    hidePrinceTreatment(Prince_Anim);

    Bath_Anim = placeSkeleton(this, "Bath_character.json", "Bath_character.atlas", "Bath_Anim",
                              {window.width / 2.f - 20.f, window.height / 2.f - 300.f});
    Bath_Anim->setVisible(false);
    mHelper::hideSlot(Bath_Anim, "Shadow_Tub1");
    for (int k = 1; k <= kBubbleCount; ++k) mHelper::hideSlot(Bath_Anim, bubbleSlot(k));

    Bubble_Particle = named(engine::ParticleSystem::create("BackGround_BBl_Particle.plist"), "Bubble_Particle");
    if (Bubble_Particle) {
        Bubble_Particle->setPosition(478.56f, 381.5f);
        Bubble_Particle->setVisible(false);
        addChild(Bubble_Particle, 0);
    }

    // Invisible bubble areas behind the background: their opacity counts each patch's progress.
    for (int k = 1; k <= kBubbleCount; ++k) {
        Dumy_Bubbles[k] = addHitArea(this, "brush.png", "Dumy_Bubbles_" + std::to_string(k), kBubbleAt[k]);
        Dumy_Bubbles[k]->setOpacity(0);
    }

    Sponge_Tool = addDesignSprite(this, "phase1toolsponge.png", "Sponge_Tool", {iphonPos + 1165.25f, 585.17f});
    // The sponge stays unusable for now: its ready test below wants kToolReady and also tag 1,
    // which startBath() sets.
    Sponge_Tool->setOpacity(kToolFinished);

    Hand_Hint = addHandHint(this);

    // The jug begins with the finished state too, so that state alone does not prove that the
    // rinse is done; rinseDone() tests Zoom_Target as well.
    const Jug jug = addJug(this, "phase1tooljug.png", {iphonPos + 1250.f, 448.01f}, kToolFinished, {13.f, -62.28f});
    Jug_Tool = jug.tool;
    Jug_Water = jug.water;
    Jug_Water_Dumy = addPourBox(this);

    // The sponge foams the prince in the tub once the bath has started, the jug rinses him.
    // The jug pours before the tap sounds: its loop takes its effect id first.
    const float edge = static_cast<float>(iphonPos);
    // The order counts: startBath() brings in the sponge as tool 1, so it has to stay the first
    // entry.
    Tool_Line = {
        {.tool = Sponge_Tool, .slideInX = 665.25f, .exitX = edge + 1300.86f, .home = Vec2{665.25f, 585.17f},
         .ready = [this] { return Sponge_Tool->opacity() == kToolReady && Sponge_Tool->tag() == 1; },
         .beforeTap = [this] { Hand_Indicaion(); },
         .move = [this] { foam(); }, .release = [this] { letGoSelectedTool(); }},
        {.tool = Jug_Tool, .slideInX = 880.f, .exitX = edge + 1300.86f, .home = Vec2{edge + 900.86f, 448.01f},
         .beforeTap = [this] { pour(); }, .move = [this] { rinse(); }, .release = [this] { releaseJug(); }},
    };

    Loop_Sound_Id = playEffect(kBuzz, true);
    // Starting at 1, nine finished patches bring the count to 10, the first value above the limit
    // of 9. From the member's default of 0 it would take ten.
    Bubble_Count = 1;
    Idel();
    Bath_Idel();
    // onTouchEnded() starts the bath only while exactly one action runs on the button, so this
    // pulse is also what lets the first tap through.
    pulseNextButton(Next_Button);
}

nlohmann::json Prince_Spa::members() const {
    nlohmann::json out = ActivityFrame::members();
    out["Bath_Started"] = Bath_Started;
    out["Bubble_Count"] = Bubble_Count;
    return out;
}

// Needs the stage built, since it shifts the button from its current place: x goes from 978.73 to
// 1048.73. A second call would shift it again.
void Prince_Spa::applyWideScreenLayout() {
    Next_Button->setPosition(Next_Button->position().x + 70.f, 681.33f);
    if (Setting_Layer) Setting_Layer->setPosition(Setting_Layer->position() + Vec2(80.f, -30.f));
    setScale(1.1f);
    // Has to follow setScale(), which sets both axes: the result is 0.85 across and 1.1 upward.
    setScaleX(0.85f);
}

void Prince_Spa::Idel() { restartIdles(Prince_Anim); }

void Prince_Spa::Bath_Idel() {
    restartIdles(Bath_Anim);
    engine::logInfo("Bath_Idel");
}

// ---- bees ------------------------------------------------------------------------------------

skeleton::SkeletonAnimation*& Prince_Spa::bee(int which) {
    // Returned by reference so that makeBee() can store a new bee through it. Any number other
    // than 1 or 2 means Bee_3.
    return which == 1 ? Bee_1 : which == 2 ? Bee_2 : Bee_3;
}

// Overwrites the stored pointer and leaves adding the bee to a parent, and starting its flight, to
// the caller.
skeleton::SkeletonAnimation* Prince_Spa::makeBee(int which) {
    skeleton::SkeletonAnimation* made =
        named(mHelper::createAnimation("Bee.json", "Bee.atlas", 1.0f), "Bee_" + std::to_string(which));
    made->setPosition(kBeeStart[which]);
    if (which != 1) made->setRotation(-80.f);
    made->addAnimation(0, which == 1 ? "Fly" : "Idle", true);
    bee(which) = made;
    return made;
}

// Bee 2 matches neither branch and gets no actions: it stays at its starting place, playing
// "Idle".
void Prince_Spa::flyBee(int which, skeleton::SkeletonAnimation* flying) {
    if (which == 1) {
        flying->runAction(act::endless(act::seq({act::moveTo(2.f, {374.23f, 181.33f}), act::rotateTo(0.f, 0.f),
                                                 act::moveTo(2.f, {392.2f, 658.71f}), act::moveTo(2.f, {637.3f, 656.72f}),
                                                 act::moveTo(2.7f, {710.67f, 89.49f})})));
        // Turns the bee at the corners of the path above: at 4 s to 90 for the leg to the right,
        // at 6 s to 180 for the way down, at 8.7 s to 270 for the way back left. Both loops last
        // 8.7 s; if one duration changes, the other sequence must follow or heading and path drift
        // apart.
        flying->runAction(act::endless(act::seq({act::delay(4.f), act::rotateTo(0.f, 90.f), act::delay(2.f),
                                                 act::rotateTo(0.f, 180.f), act::delay(2.7f), act::rotateTo(0.f, 270.f)})));
    } else if (which == 3) {
        // The pauses are drawn once per bee, so its laps all keep the same rhythm while a
        // replacement gets a new one.
        const float d1 = 1.f + static_cast<float>(engine::Random::unit());
        const float d2 = 1.f + static_cast<float>(engine::Random::unit());
        flying->runAction(act::endless(act::seq({act::moveTo(2.f, {477.06f, 615.12f}), act::delay(d1),
                                                 act::rotateTo(2.f, 80.f), act::moveTo(2.f, {530.f, 618.12f}),
                                                 act::delay(d2), act::rotateTo(2.f, -80.f)})));
    }
}

bool Prince_Spa::swatBees() {
    const Vec2 p = Touch_Location;
    for (int which = 1; which <= 3; ++which) {
        skeleton::SkeletonAnimation* target = bee(which);
        // A swatted bee stays in place, hidden, until its replacement comes; its tag 1 keeps it
        // from being hit a second time.
        if (!target || target->tag() == 1) continue;
        const Rect& probe = kBeeProbe[which];
        if (target->boundingBox().intersectsRect(Rect(p.x + probe.minX(), p.y + probe.minY(), probe.size.width, probe.size.height))) {
            // One tap swats at most one bee; where several overlap, the lowest number wins.
            swat(which, target);
            return true;
        }
    }
    return false;
}

void Prince_Spa::swat(int which, skeleton::SkeletonAnimation* target) {
    target->setTag(1);
    target->pause();
    target->setVisible(false);
    playEffect("jums.mp3");

    // The bee falls apart: its body and two wings drop off the bottom of the screen.
    engine::Sprite* parts[3] = {engine::Sprite::create("Fly.png"), engine::Sprite::create("wing1.png"),
                                engine::Sprite::create("wing2.png")};
    for (engine::Sprite* part : parts) {
        part->setPosition(target->position());
        part->setRotation(target->rotation());
        addChild(part, 3);
    }
    const Vec2 wing = parts[1]->position();
    // The fall takes 0.2 s per 100 units: from y 400 it is 600 units, so the wings take 1.2 s, the
    // body 1.4 s, and the new bee comes after 1.8 s.
    const float t = wing.distance({wing.x, -200.f}) * 0.2f / 100.f;
    parts[0]->runAction(act::seq({act::moveTo(t + 0.2f, {wing.x, -200.f}), act::removeSelf()}));
    parts[0]->runAction(act::forever(act::rotateBy(2.f, 360.f)));
    for (engine::Sprite* w : {parts[1], parts[2]}) {
        w->runAction(act::seq({act::moveTo(t, {w->position().x, -200.f}), act::removeSelf()}));
        w->runAction(act::rotateBy(t, 360.f));
    }

    // The buzz stops with the last bee.
    bool othersVisible = false;
    // Swatted bees still waiting for their replacement are invisible and do not count here.
    for (int other = 1; other <= 3; ++other)
        if (other != which && bee(other) && bee(other)->isVisible()) othersVisible = true;
    if (!othersVisible) stopLoopSound(Loop_Sound_Id);

    // A key per bee lets the three timers run side by side. startBath() cancels them by these same
    // names, so both places must agree.
    const std::string key = "AddBee" + std::to_string(which);
    scheduleOnce(
        [this, which](float) {
            if (which == 1) AddBee1();
            else if (which == 2) AddBee2();
            else AddBee3();
        },
        t + 0.6f, key);
}

void Prince_Spa::AddBee1() { returnBee(1); }
void Prince_Spa::AddBee2() { returnBee(2); }
void Prince_Spa::AddBee3() { returnBee(3); }

void Prince_Spa::returnBee(int which) {
    startLoopSound(Loop_Sound_Id, kBuzz);
    // The old bee must go before makeBee() runs, because that replaces the pointer and the old one
    // could no longer be reached through it.
    if (bee(which)) bee(which)->removeFromParent();
    Prince_Layer->addChild(makeBee(which));
    flyBee(which, bee(which));
}

// ---- tools -----------------------------------------------------------------------------------

void Prince_Spa::Hand_Indicaion() {
    // The zero-length move puts the hand at the left end before it is shown, so each sweep starts
    // there.
    runHandHint(Hand_Hint, {act::seq({act::moveTo(0.f, {289.87f, 390.f}), act::show(),
                                      act::moveTo(1.3f, {779.87f, 320.f}), act::delay(0.2f), act::hide()})});
}

void Prince_Spa::startBath() {
    for (int which = 1; which <= 3; ++which) {
        if (!bee(which)) continue;
        // Without this, a move still running would carry the bee back from its place off the
        // screen.
        bee(which)->stopAllActions();
        bee(which)->setPosition(-100.f, -100.f);
    }
    // A pending return would otherwise bring a bee and its buzz into the bath.
    for (const char* key : {"AddBee3", "AddBee2", "AddBee1"}) unschedule(key);
    stopLoopSound(Loop_Sound_Id);

    Bath_Started = 1;
    Sponge_Tool->setTag(1);
    slideInTool(1, 0.f, 0.7f);
    playTapSound();
    tapNextButton(Next_Button);

    // The prince, the tub and the particles share one delay of 0.25 s, so that one picture
    // replaces the other without a gap.
    Prince_Layer->runAction(act::seq({act::delay(0.25f), act::hide()}));
    Bath_Anim->runAction(act::seq({act::delay(0.25f), act::show()}));
    if (Bubble_Particle) Bubble_Particle->runAction(act::seq({act::delay(0.25f), act::show()}));
}

bool Prince_Spa::onTouchBegan(engine::Touch*) {
    swatBees();
    pickToolAt(Touch_Location);
    return true;
}

// The jug is lifted: one looped sound at a time, the pouring one, and the stream shows.
void Prince_Spa::pour() {
    // Comes before the new id is stored; otherwise the old loop would keep playing with its id
    // lost.
    stopLoopSound(Loop_Sound_Id);
    Loop_Sound_Id = playEffect("waterfromrivertopot.mp3", true);
    Jug_Water->setVisible(true);
    Jug_Tool->setTexture("use_phase1tooljug.png");
    Hand_Indicaion();
}

void Prince_Spa::onTouchMoved(engine::Touch*) { workSelectedTool(); }

void Prince_Spa::foam() {
    Sponge_Tool->setPosition(Touch_Location);
    const Rect sponge = Sponge_Tool->boundingBox();
    // The hint and the sound follow the whole tub, while progress depends on the patches the
    // sponge touches. Rubbing between patches is heard but fills nothing.
    const bool onTub = sponge.intersectsRect(kTub);
    if (onTub) stopHandHint(Hand_Hint);
    loopSoundWhile(onTub, Loop_Sound_Id, "soap_mask.mp3");

    ProgressAreas(Dumy_Bubbles, kBubbleCount, kFoam, Bath_Anim).work(sponge, Bubble_Count, [this] {
        Sponge_Tool->setOpacity(kToolFinished);
        addSparkleBurst(this, {450.f, 400.f}, 5);
    });
}

void Prince_Spa::rinse() {
    const Vec2 p = Touch_Location;
    Jug_Tool->setPosition(p);
    // The water, not the jug's picture, does the rinsing: to centre it on patch 3 at (310.33,
    // 456.88) the finger has to be at (390.33, 626.88).
    Jug_Water_Dumy->setPosition(p.x - 80.f, p.y - 170.f);
    const Rect water = Jug_Water_Dumy->boundingBox();

    const bool wetting = ProgressAreas(Dumy_Bubbles, kBubbleCount, kRinse, Bath_Anim).work(water, Bubble_Count, [this] {
        Jug_Tool->setOpacity(kToolFinished);
        addSparkleBurst(this, {450.f, 450.f}, 5);
    });
    // Unlike the sponge's hint, this one goes only once the water has worked on a patch.
    if (wetting) stopHandHint(Hand_Hint);
}

void Prince_Spa::onTouchEnded(engine::Touch*) {
    engine::logDebug("Bubble_Count %d at %.2f %.2f", Bubble_Count, Touch_Location.x, Touch_Location.y);
    // Comes before the early return below, so a tool is let go wherever the finger lifts.
    releaseSelectedTool();

    if (!Next_Button->boundingBox().containsPoint(Touch_Location)) return;
    // Starting wants exactly one running action, leaving accepts none or one; with two or more the
    // tap does nothing.
    const std::size_t running = Next_Button->numberOfRunningActions();
    if (Bath_Started == 0 && running == 1) startBath();
    else if (Bath_Started == 1 && running <= 1 && rinseDone()) leave();
}

// The next button leads on only once the rinse is done: while it shrinks away after starting
// the bath it is still hittable, and a quick second tap must not skip the whole bath.
bool Prince_Spa::rinseDone() const { return Zoom_Target == 2 && Jug_Tool->opacity() == kToolFinished; }

void Prince_Spa::releaseJug() {
    Jug_Water->setVisible(false);
    Jug_Tool->setTexture("phase1tooljug.png");
    // The button starts pulsing again only when letGoSelectedTool() returns true; after any other
    // release the tub's idle loops restart and the jug can be picked up again.
    if (letGoSelectedTool()) pulseNextButton(Next_Button);
    else Bath_Idel();
}

void Prince_Spa::leave() {
    // The loop is known only by the id this scene holds, so it is stopped before the scene is
    // replaced.
    stopLoopSound(Loop_Sound_Id);
    playTapSound();
    tapNextButton(Next_Button);
    replaceWithScene("Hair_Remove");
}

}  // namespace game
