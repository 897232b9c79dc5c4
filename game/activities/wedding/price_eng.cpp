#include "game/activities/wedding/price_eng.h"

#include <tuple>

#include "engine/base/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "game/kit/kit.h"
#include "game/kit/setting_panel.h"

namespace game {

using engine::Rect;
using engine::Vec2;

namespace {

// Where each tool rests on the tray, and the tray itself (x; the y stay each node's own).
constexpr float kToolRestX = 793.04f;
constexpr float kTrayRestX = 801.53f;
constexpr float kTrayY = 220.f;
// Off to the right, where the tray and the tools wait (plus iphonPos).
constexpr float kToolWaitX = 1293.04f;
constexpr float kTrayWaitX = 1301.53f;
// Where the character on stage stands (window width / 2 + this) and where the other waits.
constexpr float kOnStageX = -180.f;
constexpr float kOffStageX = -670.f;
// The lips area: on the princess's drawn lips (5.71 left of her middle) when she stands on
// stage (window width / 2 - 180) for the lipstick.
const Vec2 kLipsArea{326.29f, 266.19f};
// The head the tiara and the crown are dragged onto.
const Rect kHeadRect(333.3f, 596.65f, 50.f, 50.f);
// The flight of the kiss hearts: from the lips to their x at height 510.
const Vec2 kHeartStart{545.45f, 277.18f};
constexpr float kHeartEndX[Price_Eng::kHeartCount + 1] = {0.f, 445.45f, 585.45f, 725.45f};
constexpr float kHeartEndY = 510.f;
// The tip marks' offsets from the finger.
const Vec2 kLipstickTip{0.f, 140.f};
const Vec2 kPerfumeTip{-40.f, 135.f};
// The two 2.6 s call-backs of the kiss, and the kissing couple's idle after 2.67 s.
constexpr float kKissToEnd = 2.6f;
constexpr float kKissLipsAfter = 2.67f;

// After `delay`, `node` is at `to` at once.
void teleport(engine::Node* node, float delay, Vec2 to) { node->runAction(act::seq({act::delay(delay), act::moveTo(0.f, to)})); }

}  // namespace

// ---- the stage -------------------------------------------------------------------------------

void Price_Eng::buildStage() {
    const engine::Size window = windowSize();
    const float wait = static_cast<float>(iphonPos);

    Background = addDesignSprite(this, "phase4zoombackground.png", "Background", windowCenter());
    std::tie(Candle_1, Flame_1) = addCandle(this, {window.width / 2.f - 150.f, 302.13f}, "Candle_1", "Flame_1");
    std::tie(Candle_2, Flame_2) = addCandle(this, {window.width / 2.f + 150.f, 302.13f}, "Candle_2", "Flame_2");
    Tool_Panel = addDesignSprite(this, "phase4panel.png", "Tool_Panel", {wait + kTrayWaitX, kTrayY});

    buildCharacters();
    buildTools();
    // One tool a turn, each slid in to the tray and taken there once it has arrived and pulses;
    // the tiara and the crown keep pulsing in the hand. Let go short of its work, a tool glides
    // home.
    const auto onTray = [](engine::Sprite* tool) {
        return [tool] { return tool->numberOfRunningActions() <= 1 && tool->opacity() == kToolReady; };
    };
    const auto backHome = [this](engine::Sprite* tool) { return [this, tool] { glideBack(tool, Home_Position); }; };
    Tool_Line = {
        {.tool = Tiara_Tool, .slideInX = kToolRestX, .pulseEndsWhenTaken = false, .ready = onTray(Tiara_Tool),
         .pick = [this] { hintAt(1); }, .move = [this] { dragCrowning(Tiara_Tool, Princess_Anim, "Crown", 2.1f); },
         .release = backHome(Tiara_Tool)},
        {.tool = Crown_Tool, .slideInX = kToolRestX, .pulseEndsWhenTaken = false, .ready = onTray(Crown_Tool),
         .pick = [this] { hintAt(1); }, .move = [this] { dragCrowning(Crown_Tool, Prince_Anim, "Crown2", 2.0f); },
         .release = backHome(Crown_Tool)},
        {.tool = Lipstick_Tool, .slideInX = kToolRestX, .ready = onTray(Lipstick_Tool), .pick = [this] { hintAt(2); },
         .move = [this] { rubLips(); }, .release = [this] { releaseLipstick(); }},
        {.tool = Perfume_Tool, .slideInX = kToolRestX, .ready = onTray(Perfume_Tool), .pick = [this] { showMarks(); },
         .move = [this] { spray(); }, .release = [this] { releasePerfume(); }},
    };

    // The tray comes in with the tiara, which then pulses.
    bringTool(1, 0.2f);

    // The princess wears nothing yet; the prince arrives clean from the earlier activities.
    mHelper::hideSlot(Princess_Anim, "Crown");
    mHelper::hideSlot(Princess_Anim, "Lips");
    hidePrinceTreatment(Prince_Anim, {"Dirt_1", "Dirt_2", "Beard_1", "Beard_2", "Hair_1", "Hair_2"});
    mHelper::printAllAnimation(Princess_Anim);
    Prices_Idel();

    Tip_Dumy = addDesignSprite(this, "brush.png", "Tip_Dumy", {366.74f, 454.38f});
    Tip_Dumy->setVisible(false);
    // The kiss lips stand over the kissing couple, who come in later.
    Kiss_Lips_Spray = addDesignSprite(this, "phase4kisslipsray.png", "Kiss_Lips_Spray", {window.width / 2.f, 454.38f}, 2);
    Kiss_Lips_Spray->setVisible(false);
    Kiss_Lips = addDesignSprite(this, "phase4kisslips.png", "Kiss_Lips", {window.width / 2.f, 454.38f}, 2);
    Kiss_Lips->setVisible(false);
    // The flash covers everything on the stage, the couple and the dropped tools included.
    White_Screen = addDesignSprite(this, "WhiteScreen.png", "White_Screen", windowCenter(), 4);
    White_Screen->setOpacity(0);
    engine::logDebug("Kiss_Princes");

    for (int i = 1; i <= kHeartCount; ++i) {
        Kiss_Heart[i] = addSprite(this, "PlayArea_kiss_heart.png", "Kiss_Heart_" + std::to_string(i), kHeartStart, 3);
        Kiss_Heart[i]->setScale(0.f);
        Kiss_Heart[i]->setAnchorPoint({0.5f, 0.2f});
        Kiss_Heart[i]->setRotation(i == 1 ? -15.f : i == 3 ? 15.f : 0.f);
    }

    Character_Step = 1;
    Hand_Hint = addHandHint(this);
}

void Price_Eng::buildCharacters() {
    const engine::Size window = windowSize();
    Princess_Anim = placeSkeleton(this, "Princess_crown.json", "Princess_crown.atlas", "Princess_Anim",
                                  {window.width / 2.f - 170.f, -20.f});
    Prince_Anim = placeSkeleton(this, "prince.json", "prince.atlas", "Prince_Anim", {-680.f, window.height / 2.f - 400.f});

    Spray_Hint_1 = addRingHint(this, "Spray_Hint_1", {240.61f, 175.34f});
    Spray_Hint_2 = addRingHint(this, "Spray_Hint_2", {445.11f, 181.33f});
}

void Price_Eng::buildTools() {
    const float wait = static_cast<float>(iphonPos) + kToolWaitX;
    Tiara_Tool = addDesignSprite(this, "phase4tiaras.png", "Tiara_Tool", {wait, 316.11f});
    Crown_Tool = addDesignSprite(this, "phase4crown.png", "Crown_Tool", {wait, 316.11f});
    Lipstick_Tool = addDesignSprite(this, "phase4toollipstic.png", "Lipstick_Tool", {wait, 316.11f});
    Lipstick_Tool->setAnchorPoint({0.5f, 0.3f});
    // Behind the background: its opacity counts the lipstick's rubs. It lies on her drawn lips
    // as she stands on stage for the lipstick.
    Lips_Dumy = addDesignSprite(this, "Lips_d.png", "Lips_Dumy", kLipsArea, -1);
    Lips_Dumy->setOpacity(0);
    Perfume_Tool = addDesignSprite(this, "phase4toolperfume.png", "Perfume_Tool", {wait, 266.11f});
    Perfume_Tool->setAnchorPoint({0.5f, 0.2f});
    // A tool may be picked up only once it has slid onto the tray and pulses.
    for (engine::Sprite* tool : {Tiara_Tool, Crown_Tool, Lipstick_Tool, Perfume_Tool}) tool->setOpacity(kToolWaiting);
}

nlohmann::json Price_Eng::members() const {
    nlohmann::json out = ActivityFrame::members();
    out["Character_Step"] = Character_Step;
    out["Hint_Step"] = Hint_Step;
    out["Kiss_Sound_Id"] = Kiss_Sound_Id;
    return out;
}

// ---- the named steps -------------------------------------------------------------------------

void Price_Eng::Prices_Idel() {
    restartIdles(Princess_Anim);
    restartIdles(Prince_Anim);
}

void Price_Eng::Hand_Indicaion() {
    if (Hint_Step == 1) {
        Hand_Hint->setPosition(kHeadRect.origin);
        runHandHint(Hand_Hint, {act::seq({act::show(), act::scaleTo(0.2f, designScaleX(), designScaleY() * 1.1f),
                                          act::toDesignScale(0.2f)})});
    } else if (Hint_Step == 2) {
        Hand_Hint->setPosition(336.29f, 216.19f);
        Hand_Hint->setVisible(true);
        runHandHint(Hand_Hint, {act::seq({act::moveBy(0.5f, {40.f, 0.f}), act::moveBy(0.5f, {-40.f, 0.f})})});
    }
}

void Price_Eng::bringTool(int number, float delay) {
    slideInTool(number, delay, 0.8f);
    Tool_Panel->runAction(act::seq({act::delay(delay), act::moveTo(0.8f, {kTrayRestX, kTrayY})}));
}

void Price_Eng::SetChaarcter() {
    const engine::Size window = windowSize();
    // One leaves the stage, the other comes on, and tool `tool` slides in for the next turn.
    auto nextTurn = [&](skeleton::SkeletonAnimation* leaving, skeleton::SkeletonAnimation* coming, int tool) {
        teleport(leaving, 0.1f, {kOffStageX, leaving->position().y});
        teleport(coming, 0.1f, {window.width / 2.f + kOnStageX, coming->position().y});
        bringTool(tool, 0.3f);
        Character_Step = tool;
    };
    switch (Character_Step) {
        case 1:  // the tiara is on: the prince comes for his crown
            nextTurn(Princess_Anim, Prince_Anim, 2);
            break;
        case 2:  // the crown is on: the princess comes for her lipstick
            nextTurn(Prince_Anim, Princess_Anim, 3);
            break;
        case 3:  // the lips are done: the lipstick goes, the prince comes for the perfume
            teleport(Lipstick_Tool, 0.3f, {window.width + 150.f + static_cast<float>(iphonPos), Home_Position.y});
            nextTurn(Princess_Anim, Prince_Anim, 4);
            break;
        case 4:  // the perfume is done: the couple comes for the kiss
            Prince_Anim->setPosition(window.width + 500.f, Prince_Anim->position().y);
            GoforKiss();
            teleport(Perfume_Tool, 0.5f, {window.width + 500.f, Perfume_Tool->position().y});
            Tool_Panel->setPosition(window.width + 500.f, Tool_Panel->position().y);
            break;
        default:
            break;
    }
    fadeOutWhite();
}

void Price_Eng::GoforKiss() {
    const engine::Size window = windowSize();
    scheduleOnce([this](float) { Kiss_Idel(); }, kKissLipsAfter, "Kiss_Idel");
    for (engine::Sprite* lips : {Kiss_Lips, Kiss_Lips_Spray}) lips->runAction(act::seq({act::delay(kKissLipsAfter), act::show()}));
    Kiss_Anim = placeSkeleton(this, "Main_screen.json", "Main_screen.atlas", "Kiss_Anim", {window.width / 2.f + 40.f, -25.f});
    Kiss_Anim->addAnimation(0, "Idle2", false);
    mHelper::printAllAnimation(Kiss_Anim);
}

void Price_Eng::Kiss_Idel() {
    stopLoopSound(Kiss_Sound_Id);
    if (Kiss_Anim) restartIdles(Kiss_Anim);
}

void Price_Eng::Complet() {
    const engine::Size window = windowSize();
    playEffect("effect_clap_1.mp3");
    if (engine::ParticleSystem* glitter = engine::ParticleSystem::create("Glitter.plist")) {
        glitter->setPosition(windowCenter());
        addChild(glitter, 0);
    }
    if (Setting_Layer) Setting_Layer->OpenSettingPanel();
    if (Kiss_Anim) Kiss_Anim->setVisible(false);
    Princess_Anim->setPosition(window.width / 2.f - 220.f, Princess_Anim->position().y);
    Prince_Anim->setPosition(window.width / 2.f + 280.f, Prince_Anim->position().y);
    Princess_Anim->setLocalZOrder(5);
    Prince_Anim->setLocalZOrder(5);
}

// ---- the white flash -------------------------------------------------------------------------

bool Price_Eng::flashing() const { return White_Screen->opacity() != 0 && White_Screen->numberOfRunningActions() > 0; }

void Price_Eng::endTurn(float delay) {
    Tool_Panel->setPosition(static_cast<float>(iphonPos) + kTrayWaitX, kTrayY);
    White_Screen->runAction(act::seq({act::delay(delay), act::scaleTo(0.2f, meanDesignScale() * 1.2f), act::delay(0.6f)}));
    White_Screen->runAction(
        act::seq({act::delay(delay), act::fadeTo(0.2f, 255), act::delay(0.6f), act::call([this] { SetChaarcter(); })}));
}

void Price_Eng::fadeOutWhite() {
    White_Screen->runAction(act::seq({act::delay(0.2f), act::fadeTo(1.2f, 0), act::toDesignScale(0.f)}));
}

// ---- touches ---------------------------------------------------------------------------------

bool Price_Eng::onTouchBegan(engine::Touch*) {
    // No tool can be picked while the characters and tools are being swapped.
    if (flashing()) return false;
    if (!tapKiss()) pickToolAt(Touch_Location);
    return true;
}

bool Price_Eng::tapKiss() {
    const engine::Size window = windowSize();
    if (!Kiss_Lips->boundingBox().containsPoint(Touch_Location) || !Kiss_Lips->isVisible() ||
        Kiss_Lips->numberOfRunningActions() != 0)
        return false;
    playTapSound();
    for (int i = 1; i <= kHeartCount; ++i) {
        engine::Sprite* heart = Kiss_Heart[i];
        heart->runAction(act::seq({act::delay(0.3f), act::repeat(act::seq({act::toDesignScale(0.1f), act::delay(0.8f), act::scaleTo(0.f, 0.f)}), 2)}));
        heart->runAction(act::seq({act::delay(0.3f), act::repeat(act::seq({act::moveTo(0.f, kHeartStart),
                                                                           act::moveTo(0.8f, {kHeartEndX[i], kHeartEndY})}),
                                                                 2)}));
    }
    for (engine::Sprite* lips : {Kiss_Lips, Kiss_Lips_Spray}) lips->runAction(act::seq({act::scaleTo(0.2f, 1.2f), act::scaleTo(0.2f, 0.f)}));
    // Busy for 4 s: the lips take one tap.
    Kiss_Lips->runAction(act::delay(4.f));
    if (engine::ParticleSystem* petals = engine::ParticleSystem::create("Red_flower.plist")) {
        petals->setPosition(window.width / 2.f, window.height + 50.f);
        addChild(petals, 0);
    }
    scheduleOnce([this](float) { Complet(); }, kKissToEnd, "Complet");
    Kiss_Sound_Id = playEffect("sounds_standard_soundkiss.mp3");
    // Also replaces the couple's first idle if it is still due, so it cannot cut the kiss short.
    scheduleOnce([this](float) { Kiss_Idel(); }, kKissToEnd, "Kiss_Idel");
    if (Kiss_Anim) {
        Kiss_Anim->clearTracks();
        Kiss_Anim->addAnimation(0, "Tap", false);
    }
    return true;
}

void Price_Eng::hintAt(int step) {
    Hint_Step = step;
    Hand_Indicaion();
}

void Price_Eng::showMarks() {
    for (engine::ParticleSystem* mark : {Spray_Hint_1, Spray_Hint_2})
        if (mark->tag() != 1) mark->setVisible(true);
}

void Price_Eng::onTouchMoved(engine::Touch*) { workSelectedTool(); }

// The tiara (or the crown) follows the finger; touching the head puts it on, the wearer shows
// it off, and the flash comes 2 s later.
void Price_Eng::dragCrowning(engine::Sprite* tool, skeleton::SkeletonAnimation* wearer, const char* slot, float idleAfter) {
    tool->setPosition(Touch_Location);
    if (!tool->boundingBox().intersectsRect(kHeadRect) || tool->tag() == 1) return;
    stopHandHint(Hand_Hint);
    tool->setTag(1);
    tool->setOpacity(kToolFinished);
    mHelper::showSlot(wearer, slot);
    tool->setVisible(false);
    tool->setPosition(200.f, -200.f);
    wearer->clearTracks();
    wearer->addAnimation(0, "Crown_Apply", false);
    scheduleOnce([this](float) { Prices_Idel(); }, idleAfter, "Prices_Idel");
    addSparkleBurst(this, {331.3f, 603.14f}, 15);
    endTurn(2.f);
    Selected_Tool = 0;
}

// The lipstick's tip rubs the lips area: each counted rub raises the area's opacity by 5 and
// fades the painted lips in a little; above 244 (the 49th rub) the lips are done.
void Price_Eng::rubLips() {
    const Vec2 p = Touch_Location;
    Lipstick_Tool->setPosition(p);
    Tip_Dumy->setPosition(p + kLipstickTip);
    if (!Tip_Dumy->boundingBox().intersectsRect(Lips_Dumy->boundingBox()) || Lipstick_Tool->opacity() != kToolReady) return;
    stopHandHint(Hand_Hint);
    Lips_Dumy->setOpacity(static_cast<uint8_t>(Lips_Dumy->opacity() + kLipsStep));
    mHelper::SetOpacityItem(Princess_Anim, "Lips", static_cast<float>(double(mHelper::GetItemOpacity(Princess_Anim, "Lips")) + 0.003));
    mHelper::SetOpacityItem(Princess_Anim, "Lips_d",
                            static_cast<float>(double(mHelper::GetItemOpacity(Princess_Anim, "Lips_d")) - 0.003));
    if (Lips_Dumy->opacity() <= kLipsDone) return;
    Lipstick_Tool->setOpacity(kToolFinished);
    addSparkleBurst(this, Lips_Dumy->position(), 5);
    mHelper::showSlot(Princess_Anim, "Lips");
    mHelper::hideSlot(Princess_Anim, "Lips_d");
}

// The perfume's nozzle sprays the first mark it meets; after a spray it rests 0.5 s. The second
// mark sprayed, whichever it is, finishes the perfume.
void Price_Eng::spray() {
    if (Perfume_Tool->numberOfRunningActions() != 0) return;
    const Vec2 p = Touch_Location;
    Perfume_Tool->setPosition(p);
    Tip_Dumy->setPosition(p + kPerfumeTip);
    const Rect nozzle = Tip_Dumy->boundingBox();
    engine::ParticleSystem* marks[] = {Spray_Hint_1, Spray_Hint_2};
    for (int k = 0; k < 2; ++k) {
        engine::ParticleSystem* mark = marks[k];
        if (!mark->isVisible() || !mark->boundingBox().intersectsRect(nozzle)) continue;
        playEffect("Velmo_spray.mp3");
        mark->setTag(1);
        mark->setVisible(false);
        if (engine::ParticleSystem* mist = engine::ParticleSystem::create("Spry_plist.plist")) {
            mist->setPosition(p + kPerfumeTip);
            addChild(mist, 0);
        }
        Perfume_Tool->runAction(act::delay(0.5f));
        if (marks[1 - k]->tag() == 1) {
            Perfume_Tool->setOpacity(kToolFinished);
            addSparkleBurst(this, Lips_Dumy->position(), 5);
            teleport(Perfume_Tool, 0.5f, {Perfume_Tool->position().x, -400.f});
            endTurn(0.7f);
            Selected_Tool = 0;
        }
        return;
    }
}

void Price_Eng::onTouchEnded(engine::Touch*) {
    engine::logDebug("Price_Eng touch ended at %.2f %.2f", Touch_Location.x, Touch_Location.y);
    if (Selected_Tool != 0) stopHandHint(Hand_Hint);
    releaseSelectedTool();
    Selected_Tool = 0;
}

// A finished lipstick drops off the tray and the flash comes 2 s later.
void Price_Eng::releaseLipstick() {
    if (Lipstick_Tool->opacity() != kToolFinished) {
        glideBack(Lipstick_Tool, Home_Position);
        return;
    }
    Lipstick_Tool->setLocalZOrder(1);
    Lipstick_Tool->runAction(act::moveTo(0.2f, {Lipstick_Tool->position().x, -200.f}));
    endTurn(2.f);
}

void Price_Eng::releasePerfume() {
    Spray_Hint_1->setVisible(false);
    Spray_Hint_2->setVisible(false);
    glideBack(Perfume_Tool, Home_Position);
}

}  // namespace game
