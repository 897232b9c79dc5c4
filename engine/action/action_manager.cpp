/*
 * Steps the actions of nodes once per `update` and keeps the list of nodes that have any. A node
 * holds its own actions and remembers its place in the list in `actionSlot_`, so it can be dropped
 * without a search. During a step, `removeAction` and `removeAllActions` only mark actions, and a
 * dropped node leaves a null entry, because the loops walk both arrays by index. Compaction
 * follows once a node, and then the whole list, has been walked.
 */
#include "engine/action/action_manager.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/scene/node.h"

namespace engine {

ActionManager& ActionManager::shared() {
    static ActionManager manager;
    return manager;
}

void ActionManager::addAction(Node* target, Action* action) {
    action->scheduled_ = true;
    // Added during step 7 this gives 8, so `update` passes over the action until the next step;
    // added between steps, it is due in the very next one.
    action->firstStep_ = stepCounter_ + 1;
    target->actions_.emplace_back(action);
    action->startWithTarget(target);
    if (target->actionSlot_ < 0) {
        target->actionSlot_ = static_cast<int>(targets_.size());
        targets_.push_back(target);
    }
}

void ActionManager::removeAllActions(Node* target) {
    if (target->actions_.empty()) return;
    for (auto& action : target->actions_) {
        if (!action->isDone() && action->scheduled_) action->stop();
        action->done_ = true;
        action->scheduled_ = false;
    }
    if (!updating_) target->actions_.clear();
}

void ActionManager::removeAction(Node* target, Action* action) {
    auto it = std::find_if(target->actions_.begin(), target->actions_.end(),
                           [action](const RefPtr<Action>& a) { return a.get() == action; });
    if (it == target->actions_.end() || !(*it)->scheduled_) return;
    if (!action->isDone()) action->stop();
    action->done_ = true;
    action->scheduled_ = false;
    if (!updating_) target->actions_.erase(it);
}

std::size_t ActionManager::runningCount(const Node* target) const {
    std::size_t n = 0;
    for (const auto& action : target->actions_)
        if (action->scheduled_) ++n;
    return n;
}

// Detaches the actions without calling `stop()`: an action still held elsewhere is left with no
// pointer to the node.
void ActionManager::forgetTarget(Node* target) {
    for (auto& action : target->actions_) {
        action->scheduled_ = false;
        action->done_ = true;
        action->target_ = nullptr;
    }
    target->actions_.clear();
    if (target->actionSlot_ >= 0) {
        targets_[static_cast<std::size_t>(target->actionSlot_)] = nullptr;
        target->actionSlot_ = -1;
        targetsDirty_ = true;
        if (!updating_) compactTargets();
    }
}

void ActionManager::update(double dt) {
    ++stepCounter_;
    updating_ = true;
    // Nodes given their first action during this step join next frame.
    const std::size_t count = targets_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* node = targets_[i];
        if (!node || node->isSuspended()) continue;
        // Callbacks may release the node or change its actions, so node and action are each held
        // by a reference and the size is read afresh on every pass.
        RefPtr<Node> keep(node);
        for (std::size_t k = 0; k < node->actions_.size(); ++k) {
            RefPtr<Action> action = node->actions_[k];
            if (!action->scheduled_ || action->firstStep_ > stepCounter_) continue;
            action->advance(dt);
            // A callback inside `advance` may have removed the action already; it is then
            // unscheduled and must not be stopped again.
            if (action->scheduled_ && action->isDone()) {
                action->scheduled_ = false;
                action->stop();
            }
            if (node->isSuspended()) break;  // paused by its own action or callback
        }
        compactNode(node);
    }
    updating_ = false;
    compactTargets();
}

void ActionManager::compactNode(Node* node) {
    auto& actions = node->actions_;
    actions.erase(std::remove_if(actions.begin(), actions.end(), [](const RefPtr<Action>& a) { return !a->scheduled_; }),
                  actions.end());
    if (actions.empty() && node->actionSlot_ >= 0) {
        targets_[static_cast<std::size_t>(node->actionSlot_)] = nullptr;
        node->actionSlot_ = -1;
        targetsDirty_ = true;
    }
}

void ActionManager::compactTargets() {
    if (!targetsDirty_) return;
    std::size_t out = 0;
    // Packs in place: `out` never passes `i`, so no unread entry is overwritten. [A, null, B]
    // becomes [A, B], and B's slot goes from 2 to 1.
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        Node* node = targets_[i];
        if (!node) continue;
        node->actionSlot_ = static_cast<int>(out);
        targets_[out++] = node;
    }
    targets_.resize(out);
    targetsDirty_ = false;
}

}  // namespace engine
