/*
 * Runs groups of actions as one action by handing each step's time down to the children and the
 * unused rest back up. A composite's `advance` returns the time it did not need, so a finished
 * child leaves its remainder to whatever follows it, here or in an enclosing composite. A child's
 * callback may stop or restart the composite in the middle of a step, so each `advance` remembers
 * `generation_` and returns 0 without touching its state again once that has changed.
 */
#include "engine/action/composite_actions.h"

#include <algorithm>
#include <limits>

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// Holds a reference to each action for as long as the composite lives, since the caller's
// autoreleased pointers do not. Order is kept. An empty or all-null list gives an empty vector,
// and a Sequence or Spawn of it finishes at its first step with all the time left over.
std::vector<RefPtr<Action>> keepNonNull(const std::vector<Action*>& actions) {
    std::vector<RefPtr<Action>> kept;
    kept.reserve(actions.size());
    for (Action* action : actions) {
        if (action) kept.emplace_back(action);
        else logWarning("a null action in a sequence or spawn was skipped");
    }
    return kept;
}

}  // namespace

// ---- Sequence ----------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<Action*> actions) { return create(std::vector<Action*>(actions)); }
Sequence* Sequence::create(const std::vector<Action*>& actions) { return makeAutoreleased<Sequence>(actions); }
Sequence::Sequence(const std::vector<Action*>& actions) : actions_(keepNonNull(actions)) {}

// Starts no child yet: `advance` starts each when its turn comes, so a MoveBy that follows a
// MoveTo reads the position the MoveTo left behind.
void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    index_ = 0;
    currentStarted_ = false;
}

// With children of 0.3 and 0.5 and a step of 0.4, the first returns 0.1, and the second is started
// and advanced by that 0.1 within the same call.
double Sequence::advance(double dt) {
    if (done_) return dt;
    const uint32_t generation = generation_;
    while (index_ < actions_.size()) {
        Action* current = actions_[index_].get();
        if (!currentStarted_) {
            current->startWithTarget(target_);
            currentStarted_ = true;
        }
        double left = current->advance(dt);
        if (generation != generation_) return 0.0;  // stopped or restarted by a callback
        if (!current->isDone()) return 0.0;
        current->stop();
        ++index_;
        currentStarted_ = false;
        dt = left;
    }
    done_ = true;
    return dt;
}

// Only the child at `index_` can need stopping: the ones before it were stopped as they finished,
// and the ones after it have not had their turn.
void Sequence::stop() {
    if (currentStarted_ && index_ < actions_.size()) actions_[index_]->stop();
    currentStarted_ = false;
    Action::stop();
}

double Sequence::duration() const {
    double total = 0.0;
    for (const auto& action : actions_) total += action->duration();
    return total;
}

// ---- Spawn -------------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<Action*> actions) { return create(std::vector<Action*>(actions)); }
Spawn* Spawn::create(const std::vector<Action*>& actions) { return makeAutoreleased<Spawn>(actions); }
Spawn::Spawn(const std::vector<Action*>& actions) : actions_(keepNonNull(actions)) {}

// The children all start from the same node state. Two MoveBy side by side therefore do not add
// up: each writes an absolute position, and the later in the list wins while both run.
void Spawn::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    for (auto& action : actions_) action->startWithTarget(target);
}

// The time left is the smallest rest among the children that end in this step, as those that ended
// earlier are skipped. Children of 0.2 and 0.5 given 0.6 leave 0.4 and 0.1, so 0.1 is returned.
double Spawn::advance(double dt) {
    if (done_) return dt;
    const uint32_t generation = generation_;
    bool running = false;
    double left = dt;
    for (auto& action : actions_) {
        if (action->isDone()) continue;
        double unused = action->advance(dt);
        if (generation != generation_) return 0.0;
        if (action->isDone()) {
            action->stop();
            left = std::min(left, unused);
        } else {
            running = true;
        }
    }
    if (running) return 0.0;
    done_ = true;
    return left;
}

void Spawn::stop() {
    for (auto& action : actions_)
        if (!action->isDone()) action->stop();
    Action::stop();
}

double Spawn::duration() const {
    double longest = 0.0;
    for (const auto& action : actions_) longest = std::max(longest, action->duration());
    return longest;
}

// ---- Repeat ------------------------------------------------------------------------------------

Repeat* Repeat::create(Action* action, uint32_t times) {
    if (!action) {
        logError("Repeat: null action");
        return nullptr;
    }
    return makeAutoreleased<Repeat>(action, times);
}

// The child is started even when `times_` is 0; `advance` then finishes without running it, and
// `stop` ends it.
void Repeat::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    passes_ = 0;
    action_->startWithTarget(target);
}

// A child of 0.25 repeated 3 times and given 0.6 ends its first pass with 0.35 left and its second
// with 0.1, which the third pass uses up.
double Repeat::advance(double dt) {
    if (done_) return dt;
    if (times_ == 0) {
        done_ = true;
        return dt;
    }
    const uint32_t generation = generation_;
    while (true) {
        const double before = dt;
        double left = action_->advance(dt);
        if (generation != generation_) return 0.0;
        if (!action_->isDone()) return 0.0;
        action_->stop();
        // Counted before the restart, so that the child is not started again after its last pass.
        if (++passes_ >= times_) {
            done_ = true;
            return left;
        }
        // Restarted before the check below, because the next step expects a child that is already
        // started.
        action_->startWithTarget(target_);
        if (left >= before) return 0.0;  // a pass that took no time: one per step
        dt = left;
    }
}

void Repeat::stop() {
    if (!action_->isDone()) action_->stop();
    Action::stop();
}

double Repeat::duration() const { return action_->duration() * static_cast<double>(times_); }

// ---- RepeatForever -----------------------------------------------------------------------------

RepeatForever* RepeatForever::create(Action* action) {
    if (!action) {
        logError("RepeatForever: null action");
        return nullptr;
    }
    return makeAutoreleased<RepeatForever>(action);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    action_->startWithTarget(target);
}

// Returns 0 on each path, so no time is left for others: nothing after it in a Sequence runs, and
// a Spawn that holds it does not finish.
double RepeatForever::advance(double dt) {
    const uint32_t generation = generation_;
    while (true) {
        const double before = dt;
        double left = action_->advance(dt);
        if (generation != generation_) return 0.0;
        if (!action_->isDone()) return 0.0;
        action_->stop();
        action_->startWithTarget(target_);
        // Without this a child that takes no time would keep the loop turning for ever.
        if (left >= before) return 0.0;
        dt = left;
    }
}

void RepeatForever::stop() {
    if (!action_->isDone()) action_->stop();
    Action::stop();
}

// Infinity carries through the sum of a Sequence and the maximum of a Spawn, which become endless
// too.
double RepeatForever::duration() const { return std::numeric_limits<double>::infinity(); }

}  // namespace engine
