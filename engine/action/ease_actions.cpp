/*
 * Bends the progress of an interval action while keeping the time itself: the ease takes over the
 * inner action's duration and drives only its `update`, not its `advance`. Start and stop are
 * passed on, so the inner action has its target and start values before the first update.
 */
#include "engine/action/ease_actions.h"

#include <cmath>

#include "engine/base/log.h"

namespace engine {

// Reads `inner` at once, so it must not be null; the `create` functions check that.
ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->duration()), inner_(inner) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The end skips the curve, so rounding in `ease` cannot leave the inner action short of its goal.
void ActionEase::update(float t) { inner_->update(t >= 1.f ? 1.f : ease(t)); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* inner) {
    if (!inner) {
        logError("EaseBounceOut: null action");
        return nullptr;
    }
    return makeAutoreleased<EaseBounceOut>(inner);
}

// Four parabolas that meet at height 1: t = 1/2.75 gives 1, the low point at 1.5/2.75 gives 0.75,
// and 2/2.75 is back at 1.
float EaseBounceOut::ease(float t) const {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

EaseOut* EaseOut::create(ActionInterval* inner, float rate) {
    if (!inner) {
        logError("EaseOut: null action");
        return nullptr;
    }
    return makeAutoreleased<EaseOut>(inner, rate);
}

// With a rate of 2, a quarter of the time already gives half the progress.
float EaseOut::ease(float t) const { return std::pow(t, 1.f / rate_); }

}  // namespace engine
