#include "game/activities/horse/horse_clining.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "game/kit/kit.h"

namespace game {

using engine::Vec2;

namespace {

// Where soap bubble k stands on the horse (its hidden area; the horse slot "k_bubble" shows it).
const Vec2 kSoapAt[Horse_Clining::kSoapCount + 1] = {
    {},
    {497.03f, 427.43f}, {542.95f, 531.76f}, {633.8f, 630.59f},  {212.99f, 460.87f}, {555.43f, 498.31f},
    {669.74f, 614.62f}, {271.4f, 450.89f},  {271.4f, 350.56f},  {231.96f, 369.52f}, {201.01f, 238.24f},
    {510.5f, 321.1f},   {491.53f, 214.28f}, {498.02f, 265.69f}, {552.93f, 322.1f},  {531.97f, 231.25f},
    {536.46f, 175.34f}, {523.98f, 347.06f}, {513.5f, 252.22f},  {463.08f, 187.82f}, {206.5f, 174.84f},
    {147.6f, 164.86f},  {190.53f, 304.13f}, {231.96f, 255.21f}, {186.54f, 240.74f}, {582.38f, 616.62f},
    {666.25f, 599.15f}, {669.24f, 612.13f}, {679.23f, 651.06f}, {423.15f, 439.41f}, {338.79f, 517.78f},
    {287.37f, 509.79f}, {574.9f, 567.7f},   {372.23f, 390.99f}, {166.57f, 391.49f}, {572.4f, 478.35f},
};

// The two leaf layouts: leaf k's picture ("phase2lefdirtN.png") and where it sticks. Leaf k of
// layout 1 is the horse slot "L_k", of layout 2 "L_1_k".
struct Leaf {
    int picture;
    Vec2 at;
};
// The first index is Leaf_Set - 1. Entry 0 of each layout is an empty filler, so that index k
// matches the number in the slot name: kLeaves[0][8] has picture 6, so slot "L_8" goes with
// "phase2lefdirt6.png" at (255.42, 502.81).
const Leaf kLeaves[2][Horse_Clining::kLeafCount + 1] = {
    {{},
     {2, {592.87f, 535.75f}}, {3, {531.97f, 312.12f}}, {3, {447.11f, 487.83f}}, {4, {614.83f, 604.64f}},
     {4, {183.54f, 385.f}},   {5, {202.51f, 305.13f}}, {5, {568.91f, 443.9f}},  {6, {255.42f, 502.81f}},
     {7, {226.47f, 369.03f}}, {1, {508.01f, 377.01f}}, {3, {408.17f, 395.98f}}, {4, {345.28f, 470.86f}},
     {7, {516.99f, 532.76f}}, {5, {475.06f, 429.93f}}, {1, {544.95f, 579.68f}}, {4, {248.43f, 425.93f}},
     {5, {331.3f, 411.95f}}},
    {{},
     {2, {535.96f, 314.25f}}, {3, {585.88f, 536.88f}}, {3, {255.42f, 507.93f}}, {4, {554.93f, 427.06f}},
     {4, {194.52f, 300.27f}}, {5, {179.55f, 398.11f}}, {5, {620.82f, 637.71f}}, {6, {435.13f, 488.96f}},
     {7, {499.02f, 391.12f}}, {1, {245.44f, 374.15f}}, {2, {400.19f, 399.11f}}, {5, {331.3f, 493.95f}},
     {1, {512.f, 524.9f}},    {4, {474.06f, 431.05f}}, {7, {553.93f, 590.79f}}, {5, {268.4f, 437.05f}},
     {4, {327.31f, 406.1f}}},
};

// Gives both the slot name and, with ".png" added, the picture file: 3 makes "3_bubble" and
// "3_bubble.png".
std::string soapSlot(int k) { return std::to_string(k) + "_bubble"; }

}  // namespace

void Horse_Clining::updateGlobals() { XPosition = -302.31f; }

void Horse_Clining::buildStage() {
    Bubble_Count = 1;
    Scrub_Dirt_Alpha = 1.0f;

    Background = addDesignSprite(this, "phase2background.png", "Background", windowCenter());
    Horse_Shadow = addDesignSprite(this, "phase2horseshadow.png", "Horse_Shadow", {375.23f, 117.44f});
    Horse_Anim = placeSkeleton(this, "Dirty_horse.json", "Dirty_horse.atlas", "Horse_Anim",
                               {windowSize().width / 2.f - 125.f, 110.f});
    mHelper::printAllAnimation(Horse_Anim);
    Dustbin_Back = addDesignSprite(this, "phase2dustbinback.png", "Dustbin_Back", {922.82f, 201.8f});
    Dustbin_Front = addDesignSprite(this, "phase2dustbinfront.png", "Dustbin_Front", {922.82f, 201.8f}, 3);

    buildSoapAreas();
    buildLeaves();

    Bin_Hint = addRingHint(this, "Bin_Hint",
                           {Dustbin_Back->position().x, Dustbin_Back->position().y + Dustbin_Back->contentSize().height / 2.f},
                           3);

    buildTools();

    Hint_Step = 1;
    Hand_Indicion();
    Idel();
}

// Invisible soap areas behind the background: their opacity counts each bubble's progress.
void Horse_Clining::buildSoapAreas() {
    for (int k = 1; k <= kSoapCount; ++k) {
        Dumy_Soap[k] = addHitArea(this, soapSlot(k) + ".png", "Dumy_Soap_" + std::to_string(k), kSoapAt[k]);
        Dumy_Soap[k]->setOpacity(0);
        mHelper::hideSlot(Horse_Anim, soapSlot(k));
    }
}

// One of the two leaf layouts, drawn from the seeded random source; only its slots show.
void Horse_Clining::buildLeaves() {
    for (int k = 1; k <= kLeafCount; ++k) {
        mHelper::hideSlot(Horse_Anim, "L_" + std::to_string(k));
        mHelper::hideSlot(Horse_Anim, "L_1_" + std::to_string(k));
    }
    Leaf_Set = 1 + static_cast<int>(engine::Random::next() & 1u);
    const Leaf* layout = kLeaves[Leaf_Set - 1];
    for (int k = 1; k <= kLeafCount; ++k) {
        mHelper::showSlot(Horse_Anim, leafSlot(k));
        Leaf_Images.push_back("phase2lefdirt" + std::to_string(layout[k].picture) + ".png");
        Leaf_Dirt[k] = addDesignSprite(this, Leaf_Images.back(), "Leaf_Dirt_" + std::to_string(k), layout[k].at, 4);
        Leaf_Dirt[k]->setVisible(false);
    }
}

void Horse_Clining::buildTools() {
    const float edge = static_cast<float>(iphonPos);

    const Jug jug = addJug(this, "phase2tooljug.png", {edge + 1250.f, 378.01f}, kToolReady, {-1.41f, -62.28f});
    Jug_Tool = jug.tool;
    Jug_Water = jug.water;
    Jug_Water_Dumy = addPourBox(this);

    auto offStageTool = [&](const char* file, const char* name) {
        engine::Sprite* tool = addSprite(this, file, name, {edge + 1300.86f, 378.01f});
        tool->setAnchorPoint({0.85f, 0.5f});
        return tool;
    };
    Brush_Tool = offStageTool("phase2toolbrush.png", "Brush_Tool");
    Comb_Tool = offStageTool("phase2toolcumb.png", "Comb_Tool");
    Sponge_Tool = offStageTool("phase2toolsponge.png", "Sponge_Tool");

    // The invisible areas behind the background: the body picture is the pixel-test target of
    // brush, sponge and jug; the mane and tail areas count their dirt in their opacity.
    Body_Dirt_Area = addDesignSprite(this, "phase2spongebubble.png", "Body_Dirt_Area", {425.64f, 403.97f}, -1);
    Mane_Dirt_Area = addHitArea(this, "phase2cumbhaildirt.png", "Mane_Dirt_Area", {596.86f, 568.7f});
    Tail_Dirt_Area = addHitArea(this, "phase2cumbtaildirt.png", "Tail_Dirt_Area", {165.07f, 402.97f});

    Mane_Hint = addRingHint(this, "Mane_Hint", Mane_Dirt_Area->position(), 2);
    Tail_Hint = addRingHint(this, "Tail_Hint", Tail_Dirt_Area->position(), 2);

    Next_Button = addNextButton(this, 0);
    Next_Button->setScale(0.f);
    Hand_Hint = addHandHint(this);

    // The brush scrubs, the sponge soaps, the jug rinses, the comb combs; each slides in once
    // the one before has left. They are picked by position alone, wherever they are, and glide
    // back to where they rest on screen; the first three show the hand over the body first.
    const auto anyTime = [] { return true; };
    const auto handOverTheBody = [this] {
        Hint_Step = 2;
        Hand_Indicion();
    };
    Tool_Line = {
        {.tool = Brush_Tool, .slideInX = edge + 900.86f, .exitX = edge + 1300.86f, .home = Vec2{edge + 900.86f, 378.01f},
         .ready = anyTime, .beforeTap = handOverTheBody,
         .move = [this] { scrub(); }, .release = [this] { letGoSelectedTool(); }},
        {.tool = Sponge_Tool, .slideInX = edge + 900.86f, .exitX = edge + 1300.86f, .home = Vec2{edge + 900.86f, 378.01f},
         .ready = anyTime, .beforeTap = handOverTheBody,
         .move = [this] { soap(); }, .release = [this] { releaseSponge(); }},
        {.tool = Jug_Tool, .slideInX = edge + 850.f, .exitX = edge + 1300.86f, .home = Vec2{edge + 850.f, 378.01f},
         .ready = anyTime, .beforeTap = handOverTheBody, .pick = [this] { pour(); },
         .move = [this] { rinse(); }, .release = [this] { releaseJug(); }},
        {.tool = Comb_Tool, .slideInX = edge + 850.f, .exitX = edge + 1300.86f, .home = Vec2{edge + 900.86f, 378.01f},
         .ready = anyTime, .pick = [this] { showCombHints(true); },
         .move = [this] { comb(); }, .release = [this] { releaseComb(); }},
    };
}

// Leaf 5 is "L_5" in layout 1 and "L_1_5" in layout 2. A value of Leaf_Set other than 1 counts as
// layout 2.
std::string Horse_Clining::leafSlot(int k) const {
    return (Leaf_Set == 1 ? "L_" : "L_1_") + std::to_string(k);
}

// The leaves that hurt when pulled off.
bool Horse_Clining::sensitiveLeaf(int k) const {
    // In both layouts these are exactly the leaves with picture 1, 2 or 6 in kLeaves. The numbers
    // are written out here, so a change to that table must be matched in these two lines.
    if (Leaf_Set == 1) return k == 1 || k == 8 || k == 10 || k == 15;
    return k == 1 || k == 8 || k == 10 || k == 11 || k == 13;
}

// ---- the scene's own methods -----------------------------------------------------------------

void Horse_Clining::Idel() {
    engine::logInfo("Idel");
    Pain_Playing = false;
    // Drops what is playing and queued on every track, including the long queue of Dance(), so
    // that the idle does not wait behind it.
    Horse_Anim->clearTracks();
    Body_Dirt_Area->setTag(0);
    queueIdles(Horse_Anim);
    mHelper::hideSlot(Horse_Anim, "Teeth_d");
}

void Horse_Clining::Happy() {
    Horse_Anim->clearTracks();
    playEffect("horse_happy.mp3");
    Horse_Anim->addAnimation(0, "Happy", false);
    Horse_Anim->addAnimation(0, "Happy_EB", false);
    // The timer ends the reaction, not the animation: after 3.34 s Idel() clears the tracks even
    // if "Happy_EB" is still playing. Longer animations need a longer time here.
    scheduleOnce([this](float) { Idel(); }, 3.34f, "Idel");
    mHelper::showSlot(Horse_Anim, "Teeth_d");
}

void Horse_Clining::Dance() {
    pulseNextButton(Next_Button);  // it grows from scale 0: this is where it first shows
    playEffect("effect_clap_1.mp3");
    if (engine::ParticleSystem* glitter = named(engine::ParticleSystem::create("Glitter.plist"), "Glitter")) {
        glitter->setPosition(windowCenter());
        addChild(glitter, 5);
    }
    // The hoof sound once as the dance starts (not once per queued entry, all in one instant).
    PlaySound();
    Horse_Anim->clearTracks();
    // A long finite queue instead of a loop: 500 rounds of four entries make 2000 on track 1.
    // Round 1 queues Happy_2, Idle, Idle_EB, Idle and round 2 queues Dance, Idle_EB, Idle,
    // Idle_EB, so the two moves alternate with idling between them.
    for (int i = 1; i <= 500; ++i) {
        const bool odd = i % 2 == 1;
        Horse_Anim->addAnimation(1, odd ? "Happy_2" : "Dance", false);
        Horse_Anim->addAnimation(1, odd ? "Idle" : "Idle_EB", false);
        Horse_Anim->addAnimation(1, odd ? "Idle_EB" : "Idle", false);
        Horse_Anim->addAnimation(1, odd ? "Idle" : "Idle_EB", false);
    }
}

void Horse_Clining::PlaySound() {
    engine::logInfo("PlaySound");
    playEffect("HorseLegUp.mp3");
}

void Horse_Clining::MoveToNext() {
    pushScene("Horse_Zoom");
    // This scene's timers pause while the close-up covers it, so Dance runs just after the pop.
    scheduleOnce([this](float) { Dance(); }, 0.25f, "Dance");
}

// Each gesture is a pair of sequences, one for the path and one for the turn. Both must last
// equally long to stay in step: 1.2 s each in step 1 (1 s of motion and 0.2 s of waiting) and 3 s
// each in step 2.
void Horse_Clining::Hand_Indicion() {
    if (Hint_Step == 1) {
        // From a leaf on the horse to the bin, turning as it goes.
        runHandHint(Hand_Hint, {act::seq({act::moveTo(0.f, {467.57f, 414.95f}), act::show(),
                                          act::moveTo(1.f, {925.f, 250.72f}), act::delay(0.2f), act::hide()}),
                                act::seq({act::rotateTo(0.f, 0.f), act::rotateTo(1.f, 60.f), act::delay(0.2f)})});
    } else if (Hint_Step == 2) {
        // To and fro over the horse's back.
        Hand_Hint->setPosition(300.f, 414.95f);
        // The sequences of this step have no instant reset and no show() of their own, so the
        // start state is set by hand. Step 1 may have left the hand hidden and turned by 60
        // degrees.
        Hand_Hint->setRotation(0.f);
        Hand_Hint->setVisible(true);
        // Path and turn both end where they began, at x 300 and angle 0, so a repeat starts
        // without a jump.
        runHandHint(Hand_Hint, {act::seq({act::moveTo(1.5f, {525.f, 414.95f}), act::moveTo(1.5f, {300.f, 414.95f})}),
                                act::seq({act::rotateTo(1.5f, 60.f), act::rotateTo(1.5f, 0.f)})});
    }
}

nlohmann::json Horse_Clining::members() const {
    // Starts from the activity frame's members and adds to them; a key that is already there would
    // be overwritten.
    nlohmann::json out = ActivityFrame::members();
    out["Leaf_Set"] = Leaf_Set;
    out["Leaf_Count"] = Leaf_Count;
    out["Bubble_Count"] = Bubble_Count;
    out["Scrub_Dirt_Alpha"] = Scrub_Dirt_Alpha;
    out["Selected_Leaf"] = Selected_Leaf;
    out["Hint_Step"] = Hint_Step;
    out["Pain_Playing"] = Pain_Playing;
    return out;
}

}  // namespace game
