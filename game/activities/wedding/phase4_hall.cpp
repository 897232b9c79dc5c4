// The hall: two bobbing decorations, each dragged onto its outline at the top of the wall.
#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "game/activities/wedding/phase4.h"
#include "game/kit/kit.h"

namespace game {

using engine::Vec2;

namespace {

// The decorations' small size while they wait and after a failed drop.
constexpr float kWaitingSize = 0.85f;

engine::Action* bobbing(float delay) {
    return act::endless(act::seq({act::delay(delay), act::scaleTo(0.2f, 0.75f),
                                  act::scaleTo(0.2f, kWaitingSize * designScaleX(), kWaitingSize * designScaleY())}));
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
    Decoration_Shadow_1 = addDesignSprite(this, "phase4decorationshadow.png", "Decoration_Shadow_1", {861.43f, 617.62f});
    Decoration_Shadow_2 = addDesignSprite(this, "phase4decorationshadow.png", "Decoration_Shadow_2", {166.07f, 617.12f});
    Decoration_Shadow_2->setFlippedX(true);

    // Each decoration waits at its small size, bobbing.
    auto addDecoration = [this](const char* name, Vec2 at, float bobDelay) {
        engine::Sprite* decoration = addDesignSprite(this, "phase4decoration.png", name, at);
        setDesignScale(decoration, kWaitingSize);
        decoration->runAction(bobbing(bobDelay));
        return decoration;
    };
    Decoration_1 = addDecoration("Decoration_1", {513.52f, 395.06f}, 0.4f);
    Decoration_2 = addDecoration("Decoration_2", {657.76f, 254.3f}, 0.2f);
    Decoration_2->setFlippedX(true);
}

bool Phase4::pickDecoration(Vec2 window) {
    for (int which : {1, 2}) {
        engine::Sprite* decoration = Tool_Line.tool(which);
        // The texel under the finger at the bob's current size, up to the fan's top and right rim.
        if (!drawsUnder(decoration, window) || decoration->tag() == 1 || decoration->numberOfRunningActions() > 1)
            continue;
        takeTool(which, decoration->position());
        decoration->setLocalZOrder(5);
        shadowOf(which)->runAction(blinking());
        return true;
    }
    return false;
}

void Phase4::dragDecoration(int which) {
    engine::Sprite* decoration = Tool_Line.tool(which);
    engine::Sprite* shadow = shadowOf(which);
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
    if (Tool_Line.tool(3 - which)->tag() == 1) pulseNextButton(Next_Button);
    Selected_Tool = 0;
}

void Phase4::releaseDecoration(int which) {
    const float t = glideBack(Tool_Line.tool(which), Home_Position, kWaitingSize);
    // A plain delay beside the glide: two actions, so it cannot be picked until it is home.
    Tool_Line.tool(which)->runAction(act::delay(t));
    stopBlinking(shadowOf(which));
}

}  // namespace game
