// The wedding scene's frame: building the four stages in order, the next button that leads
// from one to the next, and the touch routing to the stage steps (phase4_hall.cpp,
// phase4_candles.cpp, phase4_roses.cpp, phase4_ring.cpp).
#include "game/activities/wedding/phase4.h"

#include "engine/audio/audio_engine.h"
#include "engine/input/touch.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/view.h"
#include "game/kit/kit.h"

namespace game {

using engine::Vec2;

namespace {

// The matches and the ring, arrived, invite the finger: to 0.8 and back, endlessly.
engine::Action* beckoning() { return act::endless(act::seq({act::scaleTo(0.2f, 0.8f), act::toDesignScale(0.2f)})); }

}  // namespace

// The thresholds are tested from the highest down, so the first match decides and each test needs
// only a lower bound: 30 collected gives 4, 31 gives 5, 49 gives 6 and 50 gives 7. Anything up to
// 10, zero included, still gives 2.
int Phase4::roseNumberFor(int totalRose) {
    if (totalRose >= 50) return 7;
    if (totalRose >= 41) return 6;
    if (totalRose >= 31) return 5;
    if (totalRose >= 21) return 4;
    if (totalRose >= 11) return 3;
    return 2;
}

void Phase4::updateGlobals() {
    XPosition = static_cast<float>(iphonPos) - 1364.f;
    IsBgChange = true;
    engine::AudioEngine::instance().playBackgroundMusic("Wedding.mp3", true);
}

void Phase4::buildStage() {
    buildHall();
    buildCandles();
    Next_Button = addNextButton(this, 10);
    Next_Button->setScale(0.f);
    Rose_Number = roseNumberFor(Total_Rose);
    buildRoses();
    buildRing();
    // What a touch holds, numbered as Selected_Tool counts it; row 4 is the rose Selected_Rose.
    Tool_Line = {
        {.tool = Decoration_1, .move = [this] { dragDecoration(1); }, .release = [this] { releaseDecoration(1); }},
        {.tool = Decoration_2, .move = [this] { dragDecoration(2); }, .release = [this] { releaseDecoration(2); }},
        {.tool = Matches_Tool, .move = [this] { dragMatches(); }, .release = [this] { releaseMatches(); }},
        {.move = [this] { dragRose(); }, .release = [this] { releaseRose(); }},
        {.tool = Ring_Tool, .move = [this] { dragRing(); }, .release = [this] { releaseRing(); }},
    };
}

nlohmann::json Phase4::members() const {
    nlohmann::json out = ActivityFrame::members();
    out["Stage_Step"] = Stage_Step;
    out["Selected_Rose"] = Selected_Rose;
    out["Rose_Number"] = Rose_Number;
    out["Roses_Placed"] = Roses_Placed;
    return out;
}

// Without a view there is nothing to convert with, so the touch's own location() is used instead.
Vec2 Phase4::windowPointOf(const engine::Touch* touch) {
    engine::View* view = engine::Director::instance().view();
    return view ? view->convertViewToDesign(touch->locationInView()) : touch->location();
}

// ---- the next button ---------------------------------------------------------------------------

bool Phase4::stageFinished() const {
    // Each case reads the marks left by that stage's drag code. Step 4, reached after the last
    // tap, falls to the default, so further taps cannot ask for the princess scene again.
    switch (Stage_Step) {
        case 0: return Decoration_1->tag() == 1 && Decoration_2->tag() == 1;
        case 1: return Flame_1->tag() == 1 && Flame_2->tag() == 1;
        case 2: return Roses_Placed >= Rose_Number;
        case 3: return Ring_Tool->tag() == 1;
        default: return false;
    }
}

bool Phase4::tapNext() {
    if (!Next_Button->boundingBox().containsPoint(Touch_Location)) return false;
    // The button stays tappable while it shrinks away; only a finished stage leads on, so a
    // second tap in that time cannot skip the stage that has just come up.
    if (!stageFinished()) return false;
    playTapSound();
    // The pulse also drives the scale, so it has to end before the grow and shrink below can run
    // undisturbed.
    Next_Button->stopAllActions();
    const float grow = meanDesignScale() * (isIphone5 ? 0.6f : 0.8f);
    Next_Button->runAction(act::seq({act::scaleTo(0.2f, grow), act::scaleTo(0.2f, 0.f)}));
    // The switch runs on the stage being left, and Stage_Step moves on only afterwards; case 0
    // therefore opens stage 1.
    switch (Stage_Step) {
        case 0: openCandles(); break;
        case 1: slideRosesIn(); break;
        case 2: slideRingIn(); break;
        case 3: replaceWithScene("Price_Eng"); break;
    }
    ++Stage_Step;
    return true;
}

void Phase4::openCandles() {
    Candle_Layer->runAction(act::scaleTo(0.2f, 1.f));
    Matches_Tool->runAction(act::seq({act::delay(0.2f), act::moveTo(0.3f, {963.76f, 189.82f})}));
    Matches_Tool->runAction(act::seq({act::delay(1.f), beckoning()}));
}

void Phase4::slideRosesIn() {
    const float width = windowSize().width;
    Candle_Layer->runAction(act::moveTo(0.5f, {-1.5f * width, 0.f}));
    Rose_Layer->runAction(act::moveTo(0.5f, {isIphone5 ? 35.f : 0.f, 0.f}));
}

void Phase4::slideRingIn() {
    const float width = windowSize().width;
    Rose_Layer->runAction(act::moveTo(0.5f, {-1.5f * width, 0.f}));
    Ring_Layer->runAction(act::moveTo(0.5f, {0.f, 0.f}));
    Boy_Hand->runAction(act::seq({act::delay(0.5f), act::moveTo(0.7f, {309.83f, 285.16f})}));
    Girl_Hand->runAction(act::seq({act::delay(0.5f), act::moveTo(0.7f, {392.7f, 525.77f})}));
    Ring_Panel->runAction(act::seq({act::delay(1.2f), act::moveTo(0.3f, {801.53f, 239.49f})}));
    // The plain delay keeps a second action on the ring until it has arrived, so it cannot be
    // picked while it slides in.
    Ring_Tool->runAction(act::delay(1.5f));
    Ring_Tool->runAction(act::seq({act::delay(1.2f), act::moveTo(0.3f, {808.51f, 280.42f}), beckoning()}));
}

// ---- touches -----------------------------------------------------------------------------------

bool Phase4::onTouchBegan(engine::Touch* touch) {
    const Vec2 window = windowPointOf(touch);
    // A tap that leads on skips the ring, decorations and matches. Otherwise these are tried in
    // that order and the first hit wins, while pickRose() is asked on each touch whatever the
    // others returned.
    if (!tapNext()) {
        if (!pickRing(window) && !pickDecoration(window)) pickMatches(window);
    }
    pickRose(window);
    return true;
}

void Phase4::onTouchMoved(engine::Touch* touch) {
    Touch_Window = windowPointOf(touch);
    workSelectedTool();
}

void Phase4::onTouchEnded(engine::Touch*) {
    releaseSelectedTool();
    Selected_Tool = 0;
}

}  // namespace game
