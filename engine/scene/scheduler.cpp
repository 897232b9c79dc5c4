/*
 * Keeps the nodes that have timers and those that want per-frame updates in two lists, and steps
 * both once per frame around the actions. The lists hold plain pointers, and each listed node
 * stores its own index in a slot field, with -1 meaning not listed. Callbacks may add or remove
 * entries while a list is being walked, so removal then only nulls the entry, and the list is
 * closed up after the walk.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>
#include <memory>

#include "engine/action/action.h"
#include "engine/action/action_manager.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// Keeps the order and rewrites each survivor's slot: {A, null, B} becomes {A, B}, and B's slot
// goes from 2 to 1.
void compactList(std::vector<Node*>& list, int Node::*slot) {
    std::size_t out = 0;
    for (Node* node : list) {
        if (!node) continue;
        node->*slot = static_cast<int>(out);
        list[out++] = node;
    }
    list.resize(out);
}

}  // namespace

Scheduler& Scheduler::shared() {
    static Scheduler scheduler;
    return scheduler;
}

void Scheduler::update(double dt) {
    updateTimers(dt);
    ActionManager::shared().update(dt);
    updateNodes(dt);
}

// ---- timers ------------------------------------------------------------------------------------

void Scheduler::addTimer(Node* target, Timer timer) {
    // The same key again replaces the pending timer and starts its time afresh.
    for (auto& existing : target->timers_)
        if (!existing->dead && existing->key == timer.key) existing->dead = true;
    // A timer added by a callback during step 7 gets 8 here, so the walk in progress skips it even
    // if it reaches it.
    timer.firstStep = stepCounter_ + 1;
    target->timers_.push_back(std::make_shared<Timer>(std::move(timer)));
    // During the timer step dead timers stay in place, because fireTimers may be walking this
    // vector by index.
    if (!updatingTimers_) compactTimers(target);
    if (target->timerSlot_ < 0) {
        target->timerSlot_ = static_cast<int>(timerTargets_.size());
        timerTargets_.push_back(target);
    }
}

void Scheduler::removeTimer(Node* target, const std::string& key) {
    for (auto& timer : target->timers_)
        if (timer->key == key) timer->dead = true;
    if (!updatingTimers_) compactTimers(target);
}

void Scheduler::removeAllTimers(Node* target) {
    for (auto& timer : target->timers_) timer->dead = true;
    if (!updatingTimers_) compactTimers(target);
}

bool Scheduler::hasTimer(const Node* target, const std::string& key) const {
    for (const auto& timer : target->timers_)
        if (!timer->dead && timer->key == key) return true;
    return false;
}

void Scheduler::compactTimers(Node* target) {
    auto& timers = target->timers_;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [](const std::shared_ptr<Timer>& t) { return t->dead; }),
                 timers.end());
    if (timers.empty() && target->timerSlot_ >= 0) {
        timerTargets_[static_cast<std::size_t>(target->timerSlot_)] = nullptr;
        target->timerSlot_ = -1;
        timerTargetsDirty_ = true;
    }
    // The list itself is only compacted outside the timer step, which walks it by index.
    if (!updatingTimers_ && timerTargetsDirty_) {
        compactList(timerTargets_, &Node::timerSlot_);
        timerTargetsDirty_ = false;
    }
}

void Scheduler::fireTimers(Node* node, double dt) {
    for (std::size_t k = 0; k < node->timers_.size(); ++k) {
        // The copy keeps the timer and its callback alive if the callback makes the vector
        // reallocate or erase its entries.
        std::shared_ptr<Timer> timer = node->timers_[k];
        if (timer->dead || timer->firstStep > stepCounter_) continue;
        timer->elapsed += dt;
        // A long frame catches up: with an interval of 0.2 and 0.5 elapsed, it fires twice and
        // keeps 0.1.
        while (!timer->dead) {
            double due = timer->firstFired || timer->delay <= 0.0 ? timer->interval : timer->delay;
            // The tolerance lets a sum that rounding left just short still fire; the clamp below
            // then stops the leftover going negative.
            if (timer->elapsed < due - Action::kTimeTolerance) break;
            timer->elapsed = std::max(0.0, timer->elapsed - due);
            const bool last = timer->remaining == 0;
            if (!last && timer->remaining != Node::kRepeatForever) --timer->remaining;
            timer->firstFired = true;
            // Marked before the call, so hasTimer no longer finds a finished timer from inside its
            // own callback.
            if (last) timer->dead = true;
            timer->callback(static_cast<float>(due > 0.0 ? due : dt));
            if (node->isSuspended()) return;
            // An every-frame timer fires once per frame.
            if (timer->interval <= 0.0) break;
        }
    }
}

void Scheduler::updateTimers(double dt) {
    ++stepCounter_;
    updatingTimers_ = true;
    // Nodes appended by callbacks lie beyond this count and wait for the next step; the list
    // cannot shrink meanwhile, so the indices stay valid.
    const std::size_t count = timerTargets_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* node = timerTargets_[i];
        if (!node || node->isSuspended()) continue;
        // A callback may drop the last other reference to the node, which compactTimers still
        // needs afterwards.
        RefPtr<Node> keep(node);
        fireTimers(node, dt);
        compactTimers(node);
    }
    updatingTimers_ = false;
    if (timerTargetsDirty_) {
        compactList(timerTargets_, &Node::timerSlot_);
        timerTargetsDirty_ = false;
    }
}

// ---- per-frame updates -------------------------------------------------------------------------

void Scheduler::addUpdate(Node* target) {
    if (target->updateSlot_ >= 0) return;
    target->updateSlot_ = static_cast<int>(updateTargets_.size());
    updateTargets_.push_back(target);
}

void Scheduler::removeUpdate(Node* target) {
    if (target->updateSlot_ < 0) return;
    updateTargets_[static_cast<std::size_t>(target->updateSlot_)] = nullptr;
    target->updateSlot_ = -1;
    updateTargetsDirty_ = true;
    if (!updatingNodes_) {
        compactList(updateTargets_, &Node::updateSlot_);
        updateTargetsDirty_ = false;
    }
}

void Scheduler::updateNodes(double dt) {
    updatingNodes_ = true;
    const std::size_t count = updateTargets_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* node = updateTargets_[i];
        if (!node || node->isSuspended()) continue;
        RefPtr<Node> keep(node);
        node->update(static_cast<float>(dt));
    }
    updatingNodes_ = false;
    if (updateTargetsDirty_) {
        compactList(updateTargets_, &Node::updateSlot_);
        updateTargetsDirty_ = false;
    }
}

// Leaves no pointer to the node in either list, even in mid-walk. If one of its own timer
// callbacks leads here, fireTimers finds the vector empty and stops.
void Scheduler::forgetTarget(Node* target) {
    for (auto& timer : target->timers_) timer->dead = true;
    compactTimers(target);
    removeUpdate(target);
}

}  // namespace engine
