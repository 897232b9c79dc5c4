/*
 * Turns a tool's states and trips into engine actions that play on after the call returns; the
 * glides also return their length, so a caller can time what follows them.
 */
#include "game/kit/tools.h"

#include "engine/scene/node.h"
#include "game/kit/actions.h"
#include "game/kit/design_space.h"

namespace game {

void pulseTool(engine::Node* tool) {
    if (!tool) return;
    tool->setOpacity(kToolReady);
    tool->runAction(act::forever(act::seq({act::scaleTo(0.2f, 0.85f * designScaleX(), 0.85f * designScaleY()),
                                           act::toDesignScale(0.2f)})));
}

void stopPulse(engine::Node* tool) {
    if (!tool) return;
    // This stops every action on the tool, a slide or glide included, so a pending `then` is not
    // called. The scale is restored because the pulse may end half shrunk.
    tool->stopAllActions();
    setDesignScale(tool);
}

// A distance of 250 points takes 0.25 s; a tool already at home takes 0 s.
float glideTime(engine::Vec2 from, engine::Vec2 home) { return home.distance(from) * 0.1f / 100.f; }

float glideHome(engine::Node* tool, engine::Vec2 home) {
    const float t = glideTime(tool->position(), home);
    tool->runAction(act::moveTo(t, home));
    return t;
}

float glideBack(engine::Node* item, engine::Vec2 home, float designFactor) {
    const float t = glideTime(item->position(), home);
    item->setLocalZOrder(1);
    item->runAction(act::spawn(
        {act::moveTo(t, home), act::scaleTo(t, designFactor * designScaleX(), designFactor * designScaleY())}));
    return t;
}

void leaveRight(engine::Node* tool, float delay, float x, float y) {
    tool->runAction(act::seq({act::delay(delay), act::moveTo(1.f, {x, y})}));
}

void slideIn(engine::Node* tool, float delay, float seconds, engine::Vec2 to, std::function<void()> then) {
    tool->runAction(act::seq({act::delay(delay), act::moveTo(seconds, to), act::call(std::move(then))}));
}

}  // namespace game
