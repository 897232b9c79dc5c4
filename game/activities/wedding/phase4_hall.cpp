// The hall: two bobbing decorations, each dragged onto its outline at the top of the wall.
#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "game/activities/wedding/phase4.h"
#include "game/kit/kit.h"

namespace game {

using engine::Vec2;

namespace {

const Vec2 kShadowAt[3] = {{}, {861.43f, 617.62f}, {166.07f, 617.12f}};
const Vec2 kDecorationAt[3] = {{}, {513.52f, 395.06f}, {657.76f, 254.3f}};
const float kBobDelay[3] = {0.f, 0.4f, 0.2f};

// The decorations' small size while they wait and after a failed drop.
void setWaitingScale(engine::Node* decoration) { setDesignScale(decoration, 0.85f); }

engine::Action* bobbing(float delay) {
    return act::endless(act::seq({act::delay(delay), act::scaleTo(0.2f, 0.75f),
                                  act::scaleTo(0.2f, 0.85f * designScaleX(), 0.85f * designScaleY())}));
}

// One blink every 0.2 s: the outline shows where the held decoration goes.
engine::Action* blinking() { return act::forever(act::seq({act::delay(0.1f), act::hide(), act::delay(0.1f), act::show()})); }

void stopBlinking(engine::Node* shadow) {
    shadow->stopAllActions();
    shadow->setVisible(true);
}

}  // namespace

void Phase4::buildHall() {
    Background = addDesignSprite(this, "phase4background.png", "Background", windowCenter());
    Decoration_Shadow_1 = addDesignSprite(this, "phase4decorationshadow.png", "Decoration_Shadow_1", kShadowAt[1]);
    Decoration_Shadow_2 = addDesignSprite(this, "phase4decorationshadow.png", "Decoration_Shadow_2", kShadowAt[2]);
    Decoration_Shadow_2->setFlippedX(true);

    Decoration_1 = addDesignSprite(this, "phase4decoration.png", "Decoration_1", kDecorationAt[1]);
    Decoration_2 = addDesignSprite(this, "phase4decoration.png", "Decoration_2", kDecorationAt[2]);
    Decoration_2->setFlippedX(true);
    for (int which : {1, 2}) {
        engine::Sprite* decoration = which == 1 ? Decoration_1 : Decoration_2;
        setWaitingScale(decoration);
        decoration->runAction(bobbing(kBobDelay[which]));
    }
}

bool Phase4::decorationHit(engine::Sprite* decoration, Vec2 window) {
    // The texel under the finger at the bob's current size, up to the fan's top and right rim.
    return drawsUnder(decoration, window);
}

bool Phase4::pickDecoration(Vec2 window) {
    for (int which : {1, 2}) {
        engine::Sprite* decoration = which == 1 ? Decoration_1 : Decoration_2;
        if (!decorationHit(decoration, window) || decoration->tag() == 1 || decoration->numberOfRunningActions() > 1)
            continue;
        playTapSound();
        Home_Position = decoration->position();
        decoration->stopAllActions();
        setDesignScale(decoration);
        decoration->setLocalZOrder(5);
        (which == 1 ? Decoration_Shadow_1 : Decoration_Shadow_2)->runAction(blinking());
        Selected_Tool = which;
        return true;
    }
    return false;
}

void Phase4::dragDecoration(int which) {
    engine::Sprite* decoration = which == 1 ? Decoration_1 : Decoration_2;
    engine::Sprite* shadow = which == 1 ? Decoration_Shadow_1 : Decoration_Shadow_2;
    engine::Sprite* other = which == 1 ? Decoration_2 : Decoration_1;
    decoration->setPosition(Touch_Location);
    const float d = shadow->position().distance(decoration->position());
    engine::logInfo("Distanc %0.2f", d);
    if (d >= kSnapDistance || decoration->tag() == 1) return;

    // Placed: it hops into the outline and takes its full size.
    stopBlinking(shadow);
    decoration->setTag(1);
    decoration->setPosition(shadow->position());
    decoration->setScale(0.85f);
    decoration->runAction(act::spawn({act::jumpBy(0.25f, {0.f, 0.f}, 25.f, 1),
                                      act::toDesignScale(0.25f)}));
    decoration->setLocalZOrder(0);
    addSparkleBurst(this, shadow->position(), 5);
    if (other->tag() == 1) pulseNextButton(Next_Button);
    Selected_Tool = 0;
}

void Phase4::releaseDecoration(int which) {
    engine::Sprite* decoration = which == 1 ? Decoration_1 : Decoration_2;
    const float t = glideTime(decoration->position(), Home_Position);
    decoration->runAction(act::spawn({act::moveTo(t, Home_Position),
                                      act::scaleTo(t, 0.85f * designScaleX(), 0.85f * designScaleY())}));
    // A plain delay beside the glide: two actions, so it cannot be picked until it is home.
    decoration->runAction(act::delay(t));
    stopBlinking(which == 1 ? Decoration_Shadow_1 : Decoration_Shadow_2);
    decoration->setLocalZOrder(1);
    Selected_Tool = 0;
}

}  // namespace game
