// The ride's run: the scrolling passes and the strip recycling, the roses' flight and their
// per-frame collection, and the jumps.
#include <cstdio>
#include <utility>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/label.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "engine/scene/layer.h"
#include "game/activities/horse/horse_riding.h"
#include "game/kit/kit.h"
#include "skeleton/skeleton_animation.h"

namespace game {

using engine::Rect;
using engine::Vec2;

namespace {

constexpr const char* kRunningSound = "Horse Running.mp3";
// The jump takes as long as the "Jump" animation; the running sound comes back when it lands.
constexpr float kJumpSeconds = 0.83f;
constexpr float kSingleJumpHeight = 80.f;
constexpr float kHighJumpHeight = 200.f;
// How long one jump keeps its place in the jump state (Sky_Back's running waits).
constexpr float kJumpWindow = 1.f;
constexpr float kNeighCoolDown = 1.45f;
// Where the horse and its body stand on the ground; every jump lands there.
const Vec2 kHorseAt{200.f, 50.f};
const Vec2 kHorseBodyAt{264.41f, 308.71f};
// The tag of the jump motion on the horse and its body, so a high jump can take its place.
constexpr int kJumpMotion = 61;
// The roses fly left at 1000 design units a second.
constexpr float kRoseSecondsPerUnit = 0.1f / 100.f;

// After a pass the strip that has just left the screen on the left goes to the right end of the
// pair, one strip width after the other. The first strip's tag says which one moved last.
void recyclePair(engine::Sprite* first, engine::Sprite* second) {
    if (first->tag() == 1) {
        const float x = static_cast<float>(static_cast<int>(first->position().x));
        second->setPosition(x + second->boundingBox().size.width, 384.f);
        first->setTag(0);
    } else {
        const float x = static_cast<float>(static_cast<int>(second->position().x));
        first->setPosition(x + first->boundingBox().size.width, 384.f);
        first->setTag(1);
    }
}

}  // namespace

void Horse_Riding::StartRun() {
    Run_Sound_Id = playEffect(kRunningSound, true);
    Horse_Anim->clearTracks();
    Horse_Anim->addAnimation(0, "Run", true);

    // Ground 1024 units/s for the 44 s of the ride; the far layers outlast it and Idel stops them.
    scroll(Ground_Layer, 22, 2.f, &Horse_Riding::SetBackground, &Horse_Riding::Idel);
    scroll(Back_Tree_Layer, 15, 7.f, &Horse_Riding::SetTree);
    scroll(Rock_Layer, 15, 10.f, &Horse_Riding::SetRock);
    scroll(Sky_Layer, 15, 18.f, &Horse_Riding::SetSky);

    Progress_Bar->runAction(engine::ProgressFromTo::create(44.f, 0.f, 100.f));
    scheduleUpdate();
    Sky_Back->setTag(kJumpsAllowed);

    // Every rose flies to just beyond the left edge of the screen.
    for (int i = 1; i <= kRoseCount; ++i) {
        const Vec2 to{-100.f - static_cast<float>(iphonPos), Rose[i]->position().y};
        Rose[i]->runAction(act::moveTo(Rose[i]->position().distance(to) * kRoseSecondsPerUnit, to));
    }
}

// ---- scrolling -------------------------------------------------------------------------------

void Horse_Riding::scroll(engine::Node* layer, int passes, float seconds, void (Horse_Riding::*recycle)(),
                          void (Horse_Riding::*then)()) {
    engine::Action* pass =
        act::repeat(act::seq({act::moveBy(seconds, {-kStripWidth, 0.f}), act::call([this, recycle] { (this->*recycle)(); })}),
                    static_cast<uint32_t>(passes));
    if (then) pass = act::seq({pass, act::call([this, then] { (this->*then)(); })});
    layer->runAction(pass);
}

void Horse_Riding::SetSky() { recyclePair(Sky_A, Sky_B); }
void Horse_Riding::SetRock() { recyclePair(Rock_A, Rock_B); }
void Horse_Riding::SetTree() { recyclePair(Back_Tree_A, Back_Tree_B); }

// The trees and the grass share one layer and move as two pairs; the tree pair's first strip
// keeps the tag for both.
void Horse_Riding::SetBackground() {
    if (Tree_A->tag() == 1) {
        const float x = static_cast<float>(static_cast<int>(Tree_A->position().x));
        Tree_B->setPosition(x + Tree_B->boundingBox().size.width, 384.f);
        Grass_B->setPosition(x + Grass_B->boundingBox().size.width, 384.f);
        Tree_A->setTag(0);
    } else {
        const float x = static_cast<float>(static_cast<int>(Grass_B->position().x));
        Tree_A->setPosition(x + Tree_B->boundingBox().size.width, 384.f);
        Grass_A->setPosition(x + Grass_B->boundingBox().size.width, 384.f);
        Tree_A->setTag(1);
    }
}

// ---- roses -----------------------------------------------------------------------------------

void Horse_Riding::update(float) {
    const Rect body = Horse_Body->boundingBox();
    for (int i = 1; i <= kRoseCount; ++i) {
        if (Rose[i]->isVisible() && body.intersectsRect(Rose[i]->boundingBox())) {
            collect(i);
            return;
        }
    }
}

void Horse_Riding::collect(int index) {
    playEffect("correct2.mp3");
    Rose[index]->setVisible(false);
    ++Rose_Count;
    Total_Rose = Rose_Count;
    char text[16];
    std::snprintf(text, sizeof text, Rose_Count <= 9 ? "0%d" : "%d", Rose_Count);
    Score_Label->setString(text);
    engine::logDebug("Score %d", Rose_Count);
}

// ---- jumps -----------------------------------------------------------------------------------

void Horse_Riding::Play() { engine::AudioEngine::instance().resumeEffect(Run_Sound_Id); }

void Horse_Riding::jump() {
    if (!Sky_Back->boundingBox().containsPoint(Touch_Location) || Sky_Back->tag() != kJumpsAllowed) return;
    const std::size_t state = Sky_Back->numberOfRunningActions();
    if (state == 0) {
        Sky_Back->runAction(act::delay(kJumpWindow));
        runJump(kSingleJumpHeight);
    } else if (state == 1) {
        // The neigh comes on about half of the high jumps, never twice within its cool-down.
        if (Progress_Frame->numberOfRunningActions() == 0 && engine::Random::next() % 2 == 0) {
            Progress_Frame->runAction(act::delay(kNeighCoolDown));
            playEffect("horse2.mp3");
        }
        Sky_Back->runAction(act::delay(kJumpWindow));
        Sky_Back->runAction(act::delay(kJumpWindow));
        runJump(kHighJumpHeight);
    }
}

// One jump of the horse and its body: the running sound pauses until it lands. A high jump
// taken in mid-air replaces the jump under way and, like every jump, lands on the ground.
void Horse_Riding::runJump(float height) {
    engine::AudioEngine::instance().pauseEffect(Run_Sound_Id);
    unschedule("Play");
    Horse_Anim->clearTracks();
    Horse_Anim->addAnimation(0, "Jump", false);
    Horse_Anim->addAnimation(0, "Run", true);
    for (auto [node, ground] : {std::pair<engine::Node*, Vec2>{Horse_Anim, kHorseAt}, {Horse_Body, kHorseBodyAt}}) {
        node->stopActionByTag(kJumpMotion);
        engine::Action* motion = act::jumpTo(kJumpSeconds, ground, height, 1);
        motion->setTag(kJumpMotion);
        node->runAction(motion);
    }
    schedule([this](float) { Play(); }, kJumpSeconds, "Play");
}

}  // namespace game
