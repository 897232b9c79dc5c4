// Short names for the engine's actions, so that the scenes read like their choreography.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/action/composite_actions.h"
#include "engine/action/ease_actions.h"
#include "engine/action/instant_actions.h"
#include "engine/action/interval_actions.h"
#include "game/kit/design_space.h"

namespace game::act {

// Practically endless repetition, as the scenes' endless loops use it.
constexpr uint32_t kEndless = 4294967295u;

// The parts run one after another, so their times add up: four 0.2 s turns make 0.8 s. A part that
// never ends, such as forever(), cannot stand here; use endless().
inline engine::Action* seq(std::initializer_list<engine::Action*> actions) { return engine::Sequence::create(actions); }
inline engine::Action* spawn(std::initializer_list<engine::Action*> actions) { return engine::Spawn::create(actions); }
inline engine::Action* repeat(engine::Action* action, uint32_t times) { return engine::Repeat::create(action, times); }
// The count is finite, so this can be part of a sequence where forever() cannot: pulseNextButton
// puts it behind its delay. At 0.4 s a beat the rounds last about 54 years.
inline engine::Action* endless(engine::Action* action) { return engine::Repeat::create(action, kEndless); }
inline engine::Action* forever(engine::Action* action) { return engine::RepeatForever::create(action); }
inline engine::ActionInterval* delay(float seconds) { return engine::DelayTime::create(seconds); }
inline engine::ActionInterval* moveTo(float seconds, engine::Vec2 to) { return engine::MoveTo::create(seconds, to); }
inline engine::ActionInterval* moveBy(float seconds, engine::Vec2 by) { return engine::MoveBy::create(seconds, by); }
inline engine::ActionInterval* jumpTo(float seconds, engine::Vec2 to, float height, int jumps) {
    return engine::JumpTo::create(seconds, to, height, jumps);
}
inline engine::ActionInterval* jumpBy(float seconds, engine::Vec2 by, float height, int jumps) {
    return engine::JumpBy::create(seconds, by, height, jumps);
}
inline engine::ActionInterval* scaleTo(float seconds, float scale) { return engine::ScaleTo::create(seconds, scale); }
// Both values are final scales, not multiples of the design scale, so callers multiply by
// designScaleX() and designScaleY() themselves.
inline engine::ActionInterval* scaleTo(float seconds, float sx, float sy) { return engine::ScaleTo::create(seconds, sx, sy); }
// Back to the design scale (the scale every picture is placed at) in `seconds`.
inline engine::ActionInterval* toDesignScale(float seconds) {
    // The design scale is read when the action is built, not when it runs.
    return engine::ScaleTo::create(seconds, designScaleX(), designScaleY());
}
inline engine::ActionInterval* rotateTo(float seconds, float degrees) { return engine::RotateTo::create(seconds, degrees); }
// Turns relative to the angle at its start, so a loop must sum to zero, as the flame's -5 + 5 + 5
// - 5 does, or the node drifts further each round.
inline engine::ActionInterval* rotateBy(float seconds, float degrees) { return engine::RotateBy::create(seconds, degrees); }
inline engine::ActionInterval* fadeTo(float seconds, uint8_t opacity) { return engine::FadeTo::create(seconds, opacity); }
inline engine::Action* show() { return engine::Show::create(); }
inline engine::Action* hide() { return engine::Hide::create(); }
inline engine::Action* removeSelf() { return engine::RemoveSelf::create(); }
// The function runs when its turn comes, not when the action is built: whatever it captures by
// pointer or reference must still exist then.
inline engine::Action* call(std::function<void()> function) { return engine::CallFunc::create(std::move(function)); }
// Takes an ActionInterval, while seq() returns a plain Action: ease the moves inside a sequence,
// not the whole.
inline engine::ActionInterval* bounceOut(engine::ActionInterval* inner) { return engine::EaseBounceOut::create(inner); }
inline engine::ActionInterval* easeOut(engine::ActionInterval* inner, float rate) { return engine::EaseOut::create(inner, rate); }

}  // namespace game::act
