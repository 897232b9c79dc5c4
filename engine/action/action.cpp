/*
 * Tracks an action's progress from start to finish and hands unused time back to the caller.
 */
#include "engine/action/action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
    ++generation_;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
}

double ActionInterval::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // A zero duration ends here on the first step, before the division below. At duration 1.0, a
    // fourth step of 0.3 returns 0.2.
    if (elapsed_ >= duration_ - kTimeTolerance) {
        update(1.f);
        done_ = true;
        return std::max(0.0, elapsed_ - duration_);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0.0;
}

double ActionInstant::advance(double dt) {
    if (done_) return dt;
    execute();
    done_ = true;
    return dt;
}

}  // namespace engine
