// The horse wash's five tasks, carried out by the three touch handlers: the leaves into the
// bin, the brush's scrubbing, the sponge's soap, the jug's rinse and the comb, and the hand-over
// from each finished tool to the next on release.
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "game/activities/horse/horse_clining.h"
#include "game/kit/kit.h"

namespace game {

using engine::Rect;
using engine::Vec2;

namespace {

const Vec2 kBurstAt{450.f, 450.f};

// The sponge raises a bubble in 42 touching moves (0, 6, ... 252); the count starts at 1, so
// the 24th full bubble ends the soaping, and then all 35 stand. The jug rinses one in 120 moves
// (255, 253, ... 15); 27 rinsed end the rinse, and then none is left. The horse's slot
// "<k>_bubble" follows each area.
constexpr ProgressRule kSoap{.opacityStep = 6, .completeFrom = 250, .completeTo = 255, .completeOpacity = 255,
                             .countToFinish = Horse_Clining::kSoapDone - 1, .slotPrefix = "", .slotStep = 0.01f,
                             .countLog = "Bubble_Count", .slotSuffix = "_bubble"};
constexpr ProgressRule kRinse{.opacityStep = -2, .completeFrom = 0, .completeTo = 15, .completeOpacity = 0,
                              .countToFinish = Horse_Clining::kRinseDone - 1, .slotPrefix = "", .slotStep = -0.004f,
                              .countLog = "new Bubble_Count", .slotSuffix = "_bubble"};

}  // namespace

// ---- touch began -----------------------------------------------------------------------------

bool Horse_Clining::onTouchBegan(engine::Touch*) {
    nextButtonTapped();
    pickToolAt(Touch_Location);
    pickLeaf();
    return true;
}

// Only after Dance has the button a size: before, its box is empty and contains no point.
bool Horse_Clining::nextButtonTapped() {
    if (!Next_Button->boundingBox().containsPoint(Touch_Location)) return false;
    playTapSound();
    tapNextButton(Next_Button);
    replaceWithScene("Horse_Riding");
    return true;
}

// The jug is taken (after the tap): the horse is wetted, the stream shows, and the pouring sound
// is the one looped sound.
void Horse_Clining::pour() {
    Body_Dirt_Area->setTag(1);
    Horse_Anim->clearTracks();
    Horse_Anim->addAnimation(0, "Soap_Water_Apply", true);
    Jug_Water->setVisible(true);
    Jug_Tool->setTexture("use_phase2tooljug.png");
    stopLoopSound(Loop_Sound_Id);
    Loop_Sound_Id = playEffect("waterfromrivertopot.mp3", true);
}

// While the comb is held, the rings show over the mane and the tail where dirt is left.
void Horse_Clining::showCombHints(bool shown) {
    if (Mane_Hint && (!shown || Mane_Dirt_Area->opacity() != 0)) Mane_Hint->setVisible(shown);
    if (Tail_Hint && (!shown || Tail_Dirt_Area->opacity() != 0)) Tail_Hint->setVisible(shown);
}

// The leaf sprites are hidden while they stick to the horse, but their boxes count.
void Horse_Clining::pickLeaf() {
    for (int k = 1; k <= kLeafCount; ++k) {
        engine::Sprite* leaf = Leaf_Dirt[k];
        if (!leaf->boundingBox().containsPoint(Touch_Location) || leaf->tag() == 1) continue;
        stopHandHint(Hand_Hint);
        if (!Pain_Playing && sensitiveLeaf(k)) {
            playEffect("Horse.mp3");
            Pain_Playing = true;
            unschedule("Idel");
            Horse_Anim->clearTracks();
            Horse_Anim->addAnimation(0, "Pain", false);
            scheduleOnce([this](float) { Idel(); }, 1.67f, "Idel");
        }
        playTapSound();
        Home_Position = leaf->position();
        leaf->setVisible(true);
        mHelper::hideSlot(Horse_Anim, leafSlot(k));
        if (Bin_Hint) Bin_Hint->setVisible(true);
        Selected_Leaf = k;
        engine::logInfo("Durt NO %d", k);
        return;
    }
}

// ---- touch moved -----------------------------------------------------------------------------

void Horse_Clining::onTouchMoved(engine::Touch*) {
    workSelectedTool();
    if (Selected_Leaf > 0) moveLeaf();
}

// Whether the body's test image is drawn under `point`, a point of this layer: the texel under
// the tool on every screen shape (the layer is squeezed on wide screens, so the point goes
// through the layer into world space before it goes into the body's own space).
bool Horse_Clining::bodyHitAt(Vec2 point) const {
    return drawsUnder(Body_Dirt_Area, convertToWorldSpace(point));
}

void Horse_Clining::scrub() {
    Brush_Tool->setPosition(Touch_Location);
    const bool onBody = bodyHitAt(Brush_Tool->position());
    loopSoundWhile(onBody, Loop_Sound_Id, "tomato.mp3");
    if (!onBody) return;
    stopHandHint(Hand_Hint);
    if (Scrub_Dirt_Alpha <= 0.f) return;

    Scrub_Dirt_Alpha = static_cast<float>(static_cast<double>(Scrub_Dirt_Alpha) - 0.003);
    const float mud = static_cast<float>(static_cast<double>(mHelper::GetItemOpacity(Horse_Anim, "sponge_dirt2")) - 0.003);
    engine::logInfo("Hitt%0.2f", Scrub_Dirt_Alpha);
    mHelper::SetOpacityItem(Horse_Anim, "scrub_dirt", Scrub_Dirt_Alpha);
    mHelper::SetOpacityItem(Horse_Anim, "sponge_dirt2", mud);
    if (Scrub_Dirt_Alpha <= 0.f) {
        Scrub_Dirt_Alpha = 0.f;
        addSparkleBurst(this, kBurstAt, 5);
        Brush_Tool->setOpacity(kToolFinished);
        mHelper::hideSlot(Horse_Anim, "scrub_dirt");
        mHelper::hideSlot(Horse_Anim, "sponge_dirt2");
        Happy();
    }
}

void Horse_Clining::soap() {
    Sponge_Tool->setPosition(Touch_Location);
    const bool onBody = bodyHitAt(Sponge_Tool->position());
    if (onBody) {
        stopHandHint(Hand_Hint);
        // The horse starts its soaping animation with the sound, once per stroke.
        if (Loop_Sound_Id == 0 && Body_Dirt_Area->tag() != 1) {
            Body_Dirt_Area->setTag(1);
            Horse_Anim->clearTracks();
            Horse_Anim->addAnimation(0, "Soap_Water_Apply", true);
        }
    }
    loopSoundWhile(onBody, Loop_Sound_Id, "soap_mask.mp3");

    // Done: every bubble stands on the horse, whatever was rubbed.
    ProgressAreas(Dumy_Soap, kSoapCount, kSoap, Horse_Anim).work(Sponge_Tool->boundingBox(), Bubble_Count, [this] {
        Sponge_Tool->setOpacity(kToolFinished);
        addSparkleBurst(this, kBurstAt, 5);
        Happy();
    });
}

void Horse_Clining::rinse() {
    const Vec2 p = Touch_Location;
    Jug_Tool->setPosition(p);
    Jug_Water_Dumy->setPosition(p.x - 80.f, p.y - 170.f);
    if (bodyHitAt(Jug_Water_Dumy->position())) stopHandHint(Hand_Hint);
    if (bodyHitAt(Jug_Tool->position())) {
        const float wet = mHelper::GetItemOpacity(Horse_Anim, "sponge_dirt");
        const float dust = mHelper::GetItemOpacity(Horse_Anim, "scrub_dirt2");
        if (wet > 0.f) {
            mHelper::SetOpacityItem(Horse_Anim, "sponge_dirt", wet - 0.002f);
            mHelper::SetOpacityItem(Horse_Anim, "scrub_dirt2", dust - 0.002f);
        }
    }

    // Done: no bubble is left, nor the wet dirt, nor the dust on the neck (which fades only while
    // the jug is over the body, so a rinse poured mostly from above the horse would leave it).
    ProgressAreas(Dumy_Soap, kSoapCount, kRinse, Horse_Anim).work(Jug_Water_Dumy->boundingBox(), Bubble_Count, [this] {
        Jug_Tool->setOpacity(kToolFinished);
        addSparkleBurst(this, kBurstAt, 5);
        Happy();
        mHelper::hideSlot(Horse_Anim, "sponge_dirt");
        mHelper::hideSlot(Horse_Anim, "scrub_dirt2");
    });
}

void Horse_Clining::comb() {
    Comb_Tool->setPosition(Touch_Location);
    const Rect box = Comb_Tool->boundingBox();
    const bool onMane = box.intersectsRect(Mane_Dirt_Area->boundingBox()) && Mane_Dirt_Area->opacity() != 0;
    const bool onTail = box.intersectsRect(Tail_Dirt_Area->boundingBox()) && Tail_Dirt_Area->opacity() != 0;
    loopSoundWhile(onMane || onTail, Loop_Sound_Id, "Velmo_comb.mp3");

    // The mane first: where the comb covers both, the tail waits until the mane is clean. The
    // stroke that leaves both clean makes the horse dance (lifting its leg if it was the tail's).
    const bool allClean = onMane ? combArea(Mane_Dirt_Area, Mane_Hint, "cumb_Hair", Tail_Dirt_Area)
                                 : onTail && combArea(Tail_Dirt_Area, Tail_Hint, "Cumb_tail", Mane_Dirt_Area);
    if (!allClean) return;
    Comb_Tool->setOpacity(kToolFinished);
    if (!onMane) playEffect("HorseLegUp.mp3");
    Horse_Anim->clearTracks();
    Horse_Anim->addAnimation(0, "Dance", false);
    scheduleOnce([this](float) { Idel(); }, 1.5f, "Idel");
}

// One combing move over `area`; true when it finished the area and `other` was already clean.
bool Horse_Clining::combArea(engine::Sprite* area, engine::ParticleSystem* hint, const char* slot, engine::Sprite* other) {
    if (hint) hint->setVisible(false);
    area->setOpacity(static_cast<uint8_t>(area->opacity() - 1));
    mHelper::SetOpacityItem(Horse_Anim, slot, mHelper::GetItemOpacity(Horse_Anim, slot) - 0.004f);
    if (area->opacity() >= 21) return false;
    engine::logInfo("Done");
    area->setOpacity(0);
    mHelper::hideSlot(Horse_Anim, slot);
    addSparkleBurst(this, area->position(), 5);
    return other->opacity() == 0;
}

// The particle ring has no size: the held leaf's box must contain the ring's position.
void Horse_Clining::moveLeaf() {
    engine::Sprite* leaf = Leaf_Dirt[Selected_Leaf];
    leaf->setPosition(Touch_Location);
    if (Bin_Hint && leaf->boundingBox().containsPoint(Bin_Hint->position())) dropLeafInBin(leaf);
}

void Horse_Clining::dropLeafInBin(engine::Sprite* leaf) {
    playTapSound();
    Bin_Hint->setVisible(false);
    leaf->setTag(1);
    leaf->setLocalZOrder(2);  // between the bin's back (0) and front (3)

    // The leaf hops to a random spot inside the bin, 40 to 80 below its rim.
    const Vec2 rim = Bin_Hint->position();
    const bool left = engine::Random::next() % 2 == 0;
    const float a = static_cast<float>(engine::Random::unit() * 30.0);
    const float drop = static_cast<float>(40.0 + engine::Random::unit() * 40.0);
    const Vec2 target(left ? rim.x - a : rim.x + a, rim.y - drop);
    leaf->runAction(act::seq({act::moveTo(0.f, rim), act::jumpTo(0.45f, target, 50.f, 1)}));

    ++Leaf_Count;
    engine::logInfo("Leaf_Count %d", Leaf_Count);
    if (Leaf_Count == kLeafCount) leavesDone();
    Selected_Leaf = 0;
}

// The leaves and the bin leave to the right, the brush slides in.
void Horse_Clining::leavesDone() {
    const float edge = static_cast<float>(iphonPos);
    addSparkleBurst(this, kBurstAt, 5);
    auto away = [edge](engine::Node* node) { leaveRight(node, 1.2f, edge + 1300.f, node->position().y); };
    for (int k = 1; k <= kLeafCount; ++k) away(Leaf_Dirt[k]);
    slideInTool(1, 1.2f);
    away(Dustbin_Back);
    away(Dustbin_Front);
    Happy();
}

// ---- touch ended -----------------------------------------------------------------------------

void Horse_Clining::onTouchEnded(engine::Touch*) {
    stopLoopSound(Loop_Sound_Id);
    releaseSelectedTool();
    releaseLeaf();
    engine::logDebug("Bubble_Count %d, hand at %.2f %.2f", Bubble_Count, Hand_Hint->position().x, Hand_Hint->position().y);
}

// A finished tool (opacity 254) leaves and hands over to the next once it is home (the brush's
// release is only that). An unfinished sponge or jug lets the horse idle again.
void Horse_Clining::releaseSponge() {
    Body_Dirt_Area->setTag(0);
    if (!letGoSelectedTool()) Idel();
}

void Horse_Clining::releaseJug() {
    Jug_Water->setVisible(false);
    Jug_Tool->setTexture("phase2tooljug.png");
    if (!letGoSelectedTool()) Idel();
}

// The close-up comes once the finished comb has left.
void Horse_Clining::releaseComb() {
    showCombHints(false);
    const float releasedY = Comb_Tool->position().y;
    const float t = releaseTool(Comb_Tool);
    if (Comb_Tool->opacity() == kToolFinished)
        slideIn(Comb_Tool, t, 1.f, {static_cast<float>(iphonPos) + 1300.86f, releasedY}, [this] { MoveToNext(); });
}

// A leaf let go away from the bin goes back onto the horse.
void Horse_Clining::releaseLeaf() {
    if (Selected_Leaf <= 0) return;
    engine::Sprite* leaf = Leaf_Dirt[Selected_Leaf];
    if (Bin_Hint) Bin_Hint->setVisible(false);
    leaf->setVisible(false);
    leaf->setPosition(Home_Position);
    mHelper::showSlot(Horse_Anim, leafSlot(Selected_Leaf));
    Selected_Leaf = 0;
}

}  // namespace game
